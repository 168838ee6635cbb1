// Tests of GstSoundBackend: the samples played for real into a fake sink.
#include "core/platform/ThreadSleeper.h"
#include "core/sound/mdlSndAPI.h"
#include "media/GstSoundBackend.h"
#include "media/SystemSoundPlayer.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QThread>

#include <gst/gst.h>

// Lets a SoundDevice be a column of test data and be fetched back with QFETCH, since QTest keeps
// those values by their meta-type. The macro must stand outside every namespace.
Q_DECLARE_METATYPE(fareboard::SoundDevice)

namespace fareboard::test {

namespace {

// The samples' own lengths, as scripts/make-sample-sounds.py makes them.
constexpr int kRouteMs = 300;
constexpr int kStepMs = 600;
constexpr int kChimeMs = 800;
// A waiting play lasts its sound, give or take the decoder's edges, and ends well before twice.
constexpr int kEarlyMs = 40;
// With both margins an 800 ms sound may take from 760 to 1200 ms.
constexpr int kLateMs = 400;

QString sample(const char* name) {
    return sourcePath(QStringLiteral("samples/sounds/") + QLatin1String(name));
}

// The element a test needs but GStreamer lacks here, if any.
QString missingElement(const QStringList& factories) {
    for (const QString& name : factories) {
        // The lookup gives a reference of its own, which is released below; null means that no
        // such element is registered. It needs GStreamer running, so initTestCase creates the
        // backend before it first asks for an element.
        GstElementFactory* factory = gst_element_factory_find(name.toUtf8().constData());
        if (!factory) {
            return name;
        }
        gst_object_unref(factory);
    }
    return {};
}

const QStringList kWavElements{QStringLiteral("wavparse")};
const QStringList kMp3Elements{QStringLiteral("mpegaudioparse"), QStringLiteral("mpg123audiodec")};
const QStringList kMidiElements{QStringLiteral("midiparse"), QStringLiteral("fluiddec")};

} // namespace

// One backend, made in initTestCase, is shared by the tests here, apart from the one that builds
// the program's own player. Sounds are told apart by alias, so an alias left open would reach the
// next test.
class GstSoundBackendTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<GstSoundBackend> m_backend;

    void skipWithout(const QStringList& factories) {
        const QString missing = missingElement(factories);
        if (!missing.isEmpty()) {
            QSKIP(qPrintable(QStringLiteral("GStreamer has no %1 here").arg(missing)));
        }
    }

private slots:
    void initTestCase() {
        // With sync=true the sink takes each buffer at its time on the clock, so a play lasts as
        // long as it would on a sound card. Without it the sounds would end almost at once and the
        // lower time limits below would fail.
        m_backend = GstSoundBackend::create(QStringLiteral("fakesink sync=true"));
        if (!m_backend) {
            QSKIP("GStreamer cannot start, or has no playbin");
        }
        if (!missingElement({QStringLiteral("fakesink"), QStringLiteral("audioconvert")})
                 .isEmpty()) {
            QSKIP("GStreamer has no fakesink or audioconvert");
        }
    }
    // Runs after every test and every data row, also when a check failed and returned early, so no
    // sound goes on into the next one. It goes through all four aliases, whether or not the test
    // opened them; a test that uses a new alias must add it here.
    void cleanup() {
        for (const char* alias : {"517S1", "517S2", "517S3", "517S4"}) {
            m_backend->close(QLatin1String(alias));
        }
    }

    // Through mdlSndAPI, as the panel plays: open and play to the end.
    void aWaitingPlayLastsTheSound_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("elements");
        QTest::addColumn<int>("lengthMs");
        QTest::newRow("WAV") << sample("route.wav") << kWavElements << kRouteMs;
        QTest::newRow("MP3") << sample("chime.mp3") << kMp3Elements << kChimeMs;
        QTest::newRow("MIDI") << sample("step.mid") << kMidiElements << kStepMs;
    }
    void aWaitingPlayLastsTheSound() {
        QFETCH(QString, path);
        QFETCH(QStringList, elements);
        QFETCH(int, lengthMs);
        skipWithout(elements);
        ThreadSleeper sleeper;
        // The alias is this prefix and the name given to SndPlay: "517" and "S2" make the "517S2"
        // that the backend is asked about at the end.
        mdlSndAPI api(*m_backend, sleeper, QStringLiteral("517"));
        QElapsedTimer timer;
        timer.start();
        api.SndPlay(path, QStringLiteral("S2"), 1, 0);
        const qint64 elapsed = timer.elapsed();
        // The time is taken as soon as SndPlay returns, so a call that did not wait would fail
        // here. For the 600 ms MIDI sample the limits are 560 and 1000 ms.
        QVERIFY2(elapsed >= lengthMs - kEarlyMs, qPrintable(QString::number(elapsed)));
        QVERIFY2(elapsed <= lengthMs + kLateMs, qPrintable(QString::number(elapsed)));
        QVERIFY(!m_backend->isPlaying(QStringLiteral("517S2")));
    }

    void aSecondPlayStartsAgainFromTheBeginning() {
        skipWithout(kWavElements);
        const QString alias = QStringLiteral("517S1");
        QVERIFY(m_backend->open(alias, sample("route.wav"), SoundDevice::WaveAudio));
        m_backend->play(alias, true);
        m_backend->stop(alias);
        // Started only after the first play has run to its end, so it measures the second alone.
        // If the sound were still at its end, that play would return at once, far below the 260 ms
        // asked for.
        QElapsedTimer timer;
        timer.start();
        m_backend->play(alias, true);
        QVERIFY2(timer.elapsed() >= kRouteMs - kEarlyMs,
                 qPrintable(QString::number(timer.elapsed())));
    }

    void aPlayNotWaitingGoesOnUntilItsEndOrItsClose() {
        skipWithout(kMp3Elements + kWavElements);
        const QString chime = QStringLiteral("517S3");
        const QString route = QStringLiteral("517S1");
        QVERIFY(m_backend->open(chime, sample("chime.mp3"), SoundDevice::MpegVideo));
        QVERIFY(m_backend->open(route, sample("route.wav"), SoundDevice::WaveAudio));
        QElapsedTimer timer;
        timer.start();
        m_backend->play(chime, false);
        m_backend->play(route, false);
        // Both calls together must return well within the shorter sound's 300 ms, so that the two
        // are still playing when they are asked about next.
        QVERIFY2(timer.elapsed() < 100, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(m_backend->isPlaying(chime));
        QVERIFY(m_backend->isPlaying(route));

        // The chime lasts 800 ms, so this close cuts it off midway. The route sound must go on
        // untouched and stop by itself.
        m_backend->close(chime);
        QVERIFY(!m_backend->isPlaying(chime));
        QVERIFY(m_backend->isPlaying(route));
        QTRY_VERIFY_WITH_TIMEOUT(!m_backend->isPlaying(route), kRouteMs + kLateMs);
        // The lower limit shows that the route sound played out and was not ended early by the
        // other's close.
        QVERIFY(timer.elapsed() >= kRouteMs - kEarlyMs);
    }

    void opensWhatItsDeviceCanPlay_data() {
        QTest::addColumn<QString>("name");
        // The file whose bytes are written under the name in the first column. An empty string
        // stands for plain text and "empty" for a file of no bytes.
        QTest::addColumn<QString>("source");
        QTest::addColumn<SoundDevice>("device");
        QTest::addColumn<bool>("opens");
        QTest::newRow("blanks, quotes and kanji in the name")
            << QStringLiteral("停留所 'の' \"音\".wav") << sample("route.wav")
            << SoundDevice::WaveAudio << true;
        QTest::newRow("MIDI named .mid") << QStringLiteral("チャイム.mid") << sample("step.mid")
                                         << SoundDevice::Sequencer << true;
        QTest::newRow("WAV named .mp3: an MPEG player plays it too")
            << QStringLiteral("a.mp3") << sample("route.wav") << SoundDevice::MpegVideo << true;
        // The name alone must not decide: the file is called .wav, but its MP3 content is refused
        // for WaveAudio.
        QTest::newRow("MP3 named .wav")
            << QStringLiteral("a.wav") << sample("chime.mp3") << SoundDevice::WaveAudio << false;
        QTest::newRow("WAV named .mid")
            << QStringLiteral("a.mid") << sample("route.wav") << SoundDevice::Sequencer << false;
        QTest::newRow("text named .wav")
            << QStringLiteral("a.wav") << QString() << SoundDevice::WaveAudio << false;
        QTest::newRow("empty file named .mp3") << QStringLiteral("a.mp3") << QStringLiteral("empty")
                                               << SoundDevice::MpegVideo << false;
    }
    void opensWhatItsDeviceCanPlay() {
        QFETCH(QString, name);
        QFETCH(QString, source);
        QFETCH(SoundDevice, device);
        QFETCH(bool, opens);
        skipWithout(kWavElements + kMp3Elements + kMidiElements);
        TempFolder folder;
        QByteArray bytes = QByteArrayLiteral("Not a sound at all, only some words.\n").repeated(40);
        if (source == QLatin1String("empty")) {
            bytes.clear();
        } else if (!source.isEmpty()) {
            bytes = readAll(source);
        }
        const QString path = folder.write(name, bytes);
        const QString alias = QStringLiteral("517S4");
        // Rows that must be refused end with this check; the others go on to show that the opened
        // sound really starts.
        QCOMPARE(m_backend->open(alias, path, device), opens);
        if (opens) {
            m_backend->play(alias, false);
            QVERIFY(m_backend->isPlaying(alias));
        }
    }

    // Where no sound device is, as in CI, the program's own player plays to a silent sink in
    // real time; where one is, the test would be heard and stands aside.
    void theProgramsPlayerPlaysWithoutASoundDevice() {
        skipWithout(kWavElements);
        if (GstSoundBackend::systemSink() == QLatin1String("autoaudiosink")) {
            QSKIP("a sound device is here: the test would be heard");
        }
        ThreadSleeper sleeper;
        SystemSoundPlayer player(sleeper, QStringLiteral("517"));
        QVERIFY(!player.isSilent());
        QElapsedTimer timer;
        timer.start();
        player.SndPlay(sample("route.wav"), QStringLiteral("S1"), 1, 0);
        // A sink that took the samples as fast as they came would return too early, so this also
        // checks the real-time pace.
        QVERIFY2(timer.elapsed() >= kRouteMs - kEarlyMs,
                 qPrintable(QString::number(timer.elapsed())));
        // The cleanup closes only the sounds of m_backend, so this player has to close its own.
        player.SndCloseAll();
    }

    void aMissingFileDoesNotOpen() {
        QVERIFY(
            !m_backend->open(QStringLiteral("517S4"), sample("none.wav"), SoundDevice::WaveAudio));
        // A waiting play of an alias that never opened must return at once; if it waited for an
        // end that cannot come, the test would hang here.
        m_backend->play(QStringLiteral("517S4"), true);
        QVERIFY(!m_backend->isPlaying(QStringLiteral("517S4")));
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::GstSoundBackendTest)
#include "test_gst_sound_backend.moc"
