// Tests of JapaneseSpeechEngine: announcements spoken for real into fake sinks.
#include "SpeechFixtures.h"
#include "core/sound/WaveFile.h"
#include "core/speech/EspeakSynthesizer.h"
#include "core/speech/MecabReader.h"
#include "core/speech/SpeechDictionaries.h"
#include "core/speech/SpeechReader.h"
#include "core/speech/SpeechSound.h"
#include "media/GstSoundDecoder.h"
#include "media/JapaneseSpeechEngine.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTest>

#include <algorithm>
#include <memory>

namespace fareboard::test {

namespace {

const QString kAnnouncement =
    QStringLiteral("次は、市役所前です。お降りの方はお近くのボタンを押してください。");
const QString kShort = QStringLiteral("終点です。");
// Buffers reach the sink at the pace they play, as into a sound card.
const QString kRealTimeSink = QStringLiteral("fakesink sync=true");
const QString kFastSink = QStringLiteral("fakesink sync=false");

} // namespace

// The whole engine: MeCab, espeak-ng and GStreamer into a fake sink that a probe watches.
class JapaneseSpeechEngineTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (const QString missing = missingSpeechPackage(); !missing.isEmpty()) {
            QSKIP(qPrintable(missing + QStringLiteral(" is not installed")));
        }
    }

    void cleanup() {
        m_engine.reset();
        m_watch.reset();
    }

    void speakReturnsBeforeTheSpeechPlays() {
        QVERIFY(startEngine(kRealTimeSink));
        QElapsedTimer timer;
        timer.start();
        m_engine->speak(kAnnouncement);
        const qint64 took = timer.elapsed();
        QCOMPARE(m_engine->state(), 0);
        QVERIFY2(took < 500, qPrintable(QString::number(took)));
        QVERIFY(!m_watch.ended());
        QTRY_VERIFY(m_watch.buffers() > 0);
    }

    void playsTheWholeSpeech() {
        QVERIFY(startEngine(kFastSink));
        m_engine->speak(kAnnouncement);
        QTRY_VERIFY(m_watch.ended());
        const int64_t first = m_watch.milliseconds();
        QVERIFY2(first > 2000 && first < 8000, qPrintable(QString::number(first)));
        // The same pipeline plays again after an end.
        m_watch.reset();
        m_engine->speak(kAnnouncement);
        QTRY_VERIFY(m_watch.ended());
        QCOMPARE(m_watch.milliseconds(), first);
    }

    void stopSilencesAtOnce() {
        QVERIFY(startEngine(kRealTimeSink));
        m_engine->speak(kAnnouncement);
        QTRY_VERIFY(m_watch.milliseconds() > 300);
        m_engine->stop();
        const int buffers = m_watch.buffers();
        QTest::qWait(400);
        QCOMPARE(m_watch.buffers(), buffers);
        QVERIFY(!m_watch.ended());
        QVERIFY(m_watch.milliseconds() < 2000);
    }

    void aNewSpeechReplacesTheOld() {
        QVERIFY(startEngine(kRealTimeSink));
        m_engine->speak(kAnnouncement);
        QTRY_VERIFY(m_watch.milliseconds() > 300);
        const int64_t before = m_watch.milliseconds();
        QElapsedTimer timer;
        timer.start();
        m_engine->speak(kShort);
        QTRY_VERIFY_WITH_TIMEOUT(m_watch.ended(), 4000);
        // Only the short one played on: it ends in its own time, not the long one's.
        const int64_t after = m_watch.milliseconds() - before;
        QVERIFY2(after > 300 && after < 2000, qPrintable(QString::number(after)));
        QVERIFY2(timer.elapsed() < 2500, qPrintable(QString::number(timer.elapsed())));
    }

    // Prepared, the engine starts its output and warms its reading and voice, playing
    // nothing of its own; what it says next plays whole.
    void preparingPlaysNothingOfItsOwn() {
        QVERIFY(startEngine(kRealTimeSink));
        m_engine->prepare();
        QTest::qWait(100);
        QCOMPARE(m_watch.buffers(), 0);
        QVERIFY(!m_watch.ended());
        m_engine->speak(kShort);
        QCOMPARE(m_engine->state(), 0);
        QTRY_VERIFY(m_watch.ended());
        QVERIFY2(m_watch.milliseconds() > 300, qPrintable(QString::number(m_watch.milliseconds())));
    }

    void nothingToSayIsNoFailure() {
        QVERIFY(startEngine(kFastSink));
        for (const QString& text : {QString(), QStringLiteral("　、。"), QStringLiteral("㐂")}) {
            m_engine->speak(text);
            QCOMPARE(m_engine->state(), 0);
        }
        QTest::qWait(100);
        QCOMPARE(m_watch.buffers(), 0);
    }

    // A sink that refuses to play: the speech could not start, and the caller can tell.
    void aSpeechThatCannotStartSaysSo() {
        QVERIFY(startEngine(QStringLiteral("fakesink state-error=ready-to-paused")));
        m_engine->speak(kAnnouncement);
        QCOMPARE(m_engine->state(), -1);
        m_engine->stop();
        m_engine->speak(QString());
        QCOMPARE(m_engine->state(), 0);
    }

    void noEngineWhenAPartCannotStart_data() {
        QTest::addColumn<QString>("part");
        QTest::newRow("no MeCab dictionary") << "dictionary";
        QTest::newRow("no espeak-ng data") << "espeak";
        QTest::newRow("no such GStreamer element") << "element";
        QTest::newRow("a sink that cannot open") << "sink";
    }
    void noEngineWhenAPartCannotStart() {
        QFETCH(QString, part);
        const TempFolder empty;
        JapaneseSpeechSetup setup = testSpeechSetup(kFastSink, empty.path(QStringLiteral("v.ini")));
        if (part == u"dictionary") {
            setup.dictionary = empty.folder();
        } else if (part == u"espeak") {
            setup.espeakData = empty.folder();
        } else if (part == u"element") {
            setup.sink = QStringLiteral("nosuchsink");
        } else {
            setup.sink = QStringLiteral("fakesink state-error=null-to-ready");
        }
        QVERIFY(!JapaneseSpeechEngine::create(setup));
        // What could start was closed again: a full engine starts after it.
        QVERIFY(JapaneseSpeechEngine::create(testSpeechSetup(kFastSink, setup.settingsFile)));
    }

    void theProgramsFactoryFindsTheBusWords() {
        const SpeechEngineFactory factory =
            japaneseSpeechFactory(kFastSink, QCoreApplication::applicationDirPath());
        std::unique_ptr<SpeechEngine> engine = factory();
        QVERIFY(engine);
        auto* japanese = dynamic_cast<JapaneseSpeechEngine*>(engine.get());
        QVERIFY(japanese);
        QVERIFY(japanese->hasUserDictionary());
    }

    void startsWithoutTheBusWords() {
        JapaneseSpeechSetup setup = testSpeechSetup(kFastSink, m_settings.path("v.ini"));
        setup.userDictionary = QStringLiteral("/nonexistent/BusWords.dic");
        m_engine = JapaneseSpeechEngine::create(setup);
        QVERIFY(m_engine);
        QVERIFY(!m_engine->hasUserDictionary());
        m_engine->setSinkObserver(m_watch.observer());
        m_engine->speak(kShort);
        QTRY_VERIFY(m_watch.ended());
    }

    // A word of the readings list with a recording is said from the recording, in its place
    // within the sentence, through the same output as the synthesised words.
    void saysARecordedWordInItsPlace() {
        // A second and a half of a sawtooth no voice makes, at the synthesiser's rate.
        std::vector<int16_t> tone(33075);
        for (size_t i = 0; i < tone.size(); ++i) {
            tone[i] = int16_t(int(i % 100) * 300 - 15000);
        }
        const QString wav =
            m_settings.write(QStringLiteral("misaki.wav"), waveFileBytes(tone, 22050));
        const auto list = std::make_shared<const ReadingsList>(ReadingsList::parse(
            QByteArrayLiteral("御崎,みさき,misaki.wav\n"), m_settings.folder()));
        const QString sentence = QStringLiteral("次は、御崎です。");
        size_t expected = 0;
        {
            auto mecab =
                MecabReader::open(systemDictionaryFolder(),
                                  busWordsDictionary(QCoreApplication::applicationDirPath()));
            auto synthesizer = EspeakSynthesizer::open();
            QVERIFY(mecab && synthesizer);
            SpeechReader reader(*mecab);
            reader.setReadings(list);
            RecordedWords recordings(&decodeSoundFile, synthesizer->sampleRate());
            SpeechScript script = reader.read(sentence);
            resolveRecordings(script, recordings);
            QCOMPARE(script.parts.size(), size_t(3));
            QCOMPARE(script.parts[1].recording, wav);
            const auto samples = scriptSamples(script, *synthesizer, recordings, VoiceSettings{});
            QVERIFY(samples);
            // The recording's samples, whole and unchanged, between the speech before and after.
            const auto at = std::search(samples->begin(), samples->end(), tone.begin(), tone.end());
            QVERIFY(at != samples->end());
            const auto before = size_t(at - samples->begin());
            QVERIFY2(before > 4000, qPrintable(QString::number(before)));
            QVERIFY(samples->size() - before - tone.size() > 4000);
            // The engine plays from the first sound on.
            const auto silence =
                std::find_if(samples->begin(), samples->end(), [](int16_t v) { return v != 0; }) -
                samples->begin();
            expected = samples->size() - size_t(silence);
        }
        QVERIFY(startEngine(kFastSink));
        m_engine->setReadings(list);
        m_engine->speak(sentence);
        QCOMPARE(m_engine->state(), 0);
        QTRY_VERIFY(m_watch.ended());
        const int64_t played = m_watch.milliseconds();
        const auto wanted = int64_t(expected * 1000 / 22050);
        QVERIFY2(std::abs(played - wanted) < 60,
                 qPrintable(QStringLiteral("%1 ms, %2 ms").arg(played).arg(wanted)));
        // Without the recording the sentence says the reading: a different length.
        m_watch.reset();
        m_engine->setReadings(nullptr);
        m_engine->speak(sentence);
        QTRY_VERIFY(m_watch.ended());
        QVERIFY(std::abs(m_watch.milliseconds() - played) > 100);
    }

    void keepsItsVoiceInItsOwnSettings() {
        const QString file = m_settings.path(QStringLiteral("kept.ini"));
        VoiceSettings chosen;
        chosen.variant = QStringLiteral("f2");
        chosen.rate = 250;
        chosen.pitch = 70;
        chosen.volume = 80;
        {
            auto engine = JapaneseSpeechEngine::create(testSpeechSetup(kFastSink, file));
            QVERIFY(engine);
            QCOMPARE(engine->voiceSettings().rate, VoiceSettings::kDefaultRate);
            engine->setVoiceSettings(chosen);
        }
        auto engine = JapaneseSpeechEngine::create(testSpeechSetup(kFastSink, file));
        QVERIFY(engine);
        QCOMPARE(engine->voiceSettings().variant, chosen.variant);
        QCOMPARE(engine->voiceSettings().rate, chosen.rate);
        QCOMPARE(engine->voiceSettings().pitch, chosen.pitch);
        QCOMPARE(engine->voiceSettings().volume, chosen.volume);
        QVERIFY(!engine->voiceSettings().voice.isEmpty());
    }

    void readsItsSettingsWithinBounds() {
        const QString file = m_settings.write(
            QStringLiteral("odd.ini"),
            "[Voice]\nName=Klingon\nVariant=nonexistent\nRate=99999\nPitch=-4\nVolume=abc\n");
        auto engine = JapaneseSpeechEngine::create(testSpeechSetup(kFastSink, file));
        QVERIFY(engine);
        const VoiceSettings read = engine->voiceSettings();
        QCOMPARE(read.voice, QStringLiteral("Japanese"));
        QCOMPARE(read.variant, QString());
        QCOMPARE(read.rate, VoiceSettings::kMaxRate);
        QCOMPARE(read.pitch, VoiceSettings::kMinPitch);
        QCOMPARE(read.volume, VoiceSettings::kDefaultVolume);
    }

    // The default rate is an announcer's pace; a file of an earlier version holds that
    // version's default whether or not the user chose it, and takes today's, while any other
    // rate it holds, and any rate of a file written since, is the user's choice.
    void anEarlierDefaultRateIsTodays_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("rate");
        QTest::newRow("earlier default")
            << QByteArray("[Voice]\nRate=175\nPitch=60\n") << int(VoiceSettings::kDefaultRate);
        QTest::newRow("earlier, chosen") << QByteArray("[Voice]\nRate=200\n") << 200;
        QTest::newRow("175 chosen since") << QByteArray("[Voice]\nRate=175\nFormat=2\n") << 175;
    }
    void anEarlierDefaultRateIsTodays() {
        QFETCH(QByteArray, file);
        QFETCH(int, rate);
        QSettings store(m_settings.write(QStringLiteral("earlier.ini"), file),
                        QSettings::IniFormat);
        const VoiceSettings read = VoiceSettings::load(store);
        QCOMPARE(read.rate, rate);
        read.save(store);
        store.sync();
        QCOMPARE(VoiceSettings::load(store).rate, rate);
    }

    // Without a file of its own the engine keeps its voice in the user's configuration
    // folder, as a platform speech service does, not in the program's settings file.
    void keepsItsVoiceInTheUsersConfiguration() {
        QSettings users(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("fareboard"),
                        QStringLiteral("speech"));
        const QString file = users.fileName();
        QVERIFY(file.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
        auto engine = JapaneseSpeechEngine::create(testSpeechSetup(kFastSink, QString()));
        QVERIFY(engine);
        VoiceSettings chosen = engine->voiceSettings();
        chosen.rate = 200;
        engine->setVoiceSettings(chosen);
        users.sync();
        QCOMPARE(users.value(QStringLiteral("Voice/Rate")).toInt(), 200);
        QFile::remove(file);
    }

private:
    bool startEngine(const QString& sink) {
        m_engine = JapaneseSpeechEngine::create(testSpeechSetup(sink, m_settings.path("v.ini")));
        if (m_engine) {
            m_engine->setSinkObserver(m_watch.observer());
        }
        return m_engine != nullptr;
    }

    TempFolder m_settings;
    SinkWatch m_watch;
    std::unique_ptr<JapaneseSpeechEngine> m_engine;
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::JapaneseSpeechEngineTest)
#include "test_japanese_speech_engine.moc"
