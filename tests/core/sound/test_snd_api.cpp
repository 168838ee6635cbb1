// Tests of mdlSndAPI: the channels' commands on a recording backend.
#include "core/sound/mdlSndAPI.h"
#include "support/CallLog.h"
#include "support/FakeSleeper.h"
#include "support/FakeSoundBackend.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QDir>
#include <QTest>

namespace fareboard::test {

namespace {

// mdlSndAPI of model 517 on a recording backend, with its waits in the same log, and files of
// every kind in a folder. "$" in a name or an expected entry stands for the folder.
struct Player {
    Player() {
        // Sleeps go into the backend's log, so a test can check that a sleep comes after the play
        // and not just that it happened. The callback holds this, so a Player must stay where it
        // was made.
        sleeper.setDuringSleep([this](int ms) { log.add(QStringLiteral("sleep %1").arg(ms)); });
        // The files all hold the same five bytes, none of them real audio, so the device expected
        // in a row can only follow from the name's ending.
        for (const char* name : {"a.wav", "B.WAV", "c.mp3", "d.Mp3", "e.mid", "f.midi", "g.wave",
                                 "h.ogg", "停留所 'の' \"音\".wav", "fails.wav"}) {
            files.write(QString::fromUtf8(name), QByteArrayLiteral("sound"));
        }
        // A folder with a sound's ending, to show that existing under the right name is not
        // enough.
        QDir(files.folder()).mkdir(QStringLiteral("folder.wav"));
        // This file exists, so SndPlay gets as far as opening it, and there the backend refuses.
        backend.failOpening(path(QStringLiteral("fails.wav")));
    }
    // An empty name stays empty, so that SndPlay really meets an empty path and not one inside the
    // folder.
    QString path(const QString& name) const {
        return name.isEmpty() ? QString() : files.path(name);
    }
    // The temporary folder's path is not known beforehand, so it is replaced by "$" to let the
    // rows state whole entries.
    QStringList entries() const {
        QStringList entries = log.entries();
        entries.replaceInStrings(files.folder(), QStringLiteral("$"));
        return entries;
    }
    QStringList channels() const {
        QStringList channels = backend.channels();
        channels.replaceInStrings(files.folder(), QStringLiteral("$"));
        return channels;
    }

    // The order of these members matters: they are made from top to bottom, the backend needs the
    // log, and api needs the backend and the sleeper. They are destroyed the other way round, api
    // first.
    TempFolder files;
    CallLog log;
    FakeSleeper sleeper;
    FakeSoundBackend backend{log};
    mdlSndAPI api{backend, sleeper, QStringLiteral("517")};
};

} // namespace

// Plays sounds through mdlSndAPI and checks two records: the log, which gives the exact order of
// commands and sleeps, and the backend's channels, which give what is left open afterwards. Each
// case makes a Player of its own, so no channel stays open from one to the next.
class SndApiTest : public QObject {
    Q_OBJECT

private slots:
    void sendsTheCommandsOfAPlay_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int16_t>("sync");
        QTest::addColumn<int16_t>("waitMs");
        QTest::addColumn<QStringList>("entries");
        const auto s = [](const char* text) { return QString::fromUtf8(text); };
        // Without waiting, a stop goes before the play, and the 500 ms asked for are not used: the
        // sleep is 0.
        QTest::newRow(".wav, not waiting")
            << s("a.wav") << int16_t(0) << int16_t(500)
            << QStringList{s("close 517S2"), s("open 517S2 waveaudio $/a.wav"), s("stop 517S2"),
                           s("play 517S2"), s("sleep 0")};
        // When it waits, the play carries "wait", no stop is sent, and the sleep afterwards takes
        // the time asked for, here 0.
        QTest::newRow(".WAV, waiting")
            << s("B.WAV") << int16_t(1) << int16_t(0)
            << QStringList{s("close 517S2"), s("open 517S2 waveaudio $/B.WAV"),
                           s("play 517S2 wait"), s("sleep 0")};
        // The sync of -1 counts as waiting, so a test for exactly 1 would fail here. The sleep of
        // 250 follows the play.
        QTest::newRow(".mp3, any non-zero sync waits, then sleeps")
            << s("c.mp3") << int16_t(-1) << int16_t(250)
            << QStringList{s("close 517S2"), s("open 517S2 mpegvideo $/c.mp3"),
                           s("play 517S2 wait"), s("sleep 250")};
        // The mixed case shows that the ending is compared without regard to case, while the path
        // is passed on as spelt.
        QTest::newRow(".Mp3") << s("d.Mp3") << int16_t(0) << int16_t(0)
                              << QStringList{s("close 517S2"), s("open 517S2 mpegvideo $/d.Mp3"),
                                             s("stop 517S2"), s("play 517S2"), s("sleep 0")};
        QTest::newRow(".mid") << s("e.mid") << int16_t(1) << int16_t(30)
                              << QStringList{s("close 517S2"), s("open 517S2 sequencer $/e.mid"),
                                             s("play 517S2 wait"), s("sleep 30")};
        QTest::newRow("blanks, quotes and kanji are the path's own")
            << s("停留所 'の' \"音\".wav") << int16_t(0) << int16_t(0)
            << QStringList{s("close 517S2"), s("open 517S2 waveaudio $/停留所 'の' \"音\".wav"),
                           s("stop 517S2"), s("play 517S2"), s("sleep 0")};
        // The close is sent before the ending is judged, so it is the one entry. The match is on
        // the whole ending: .midi is not .mid, and .wave is not .wav.
        for (const char* name : {"f.midi", "g.wave", "h.ogg"}) {
            QTest::newRow(name) << s(name) << int16_t(1) << int16_t(100)
                                << QStringList{s("close 517S2")};
        }
        // After the failed open neither a play nor the sleep of 100 may follow.
        QTest::newRow("a failed open plays nothing")
            << s("fails.wav") << int16_t(1) << int16_t(100)
            << QStringList{s("close 517S2"), s("open 517S2 waveaudio $/fails.wav")};
        // Unlike an unknown ending, these send not even a close: the path is checked before the
        // channel is touched.
        for (const char* name : {"missing.wav", "folder.wav", ""}) {
            QTest::newRow(*name ? name : "empty path")
                << s(name) << int16_t(1) << int16_t(100) << QStringList{};
        }
    }
    void sendsTheCommandsOfAPlay() {
        QFETCH(QString, name);
        QFETCH(int16_t, sync);
        QFETCH(int16_t, waitMs);
        QFETCH(QStringList, entries);
        Player player;
        // The caller names the channel "S2"; the model number given to mdlSndAPI goes in front,
        // which makes the "517S2" of the entries.
        player.api.SndPlay(player.path(name), QStringLiteral("S2"), sync, waitMs);
        QCOMPARE(player.entries(), entries);
    }

    // A sound plays on S1 and a second play comes: what each channel holds afterwards.
    void aSecondPlayReplacesOnlyItsChannelsSound_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QStringList>("channels");
        const auto s = [](const char* text) { return QString::fromUtf8(text); };
        QTest::newRow("another sound on S1 stops the first")
            << s("c.mp3") << s("S1") << QStringList{s("517S1 $/c.mp3 playing")};
        QTest::newRow("a sound on S2 leaves S1's going")
            << s("c.mp3") << s("S2")
            << QStringList{s("517S1 $/a.wav playing"), s("517S2 $/c.mp3 playing")};
        // Follows from the order of the checks: with no file there is no close, so the first sound
        // plays on.
        QTest::newRow("a missing file leaves S1's going")
            << s("missing.mp3") << s("S1") << QStringList{s("517S1 $/a.wav playing")};
        QTest::newRow("an empty path leaves S1's going")
            << QString() << s("S1") << QStringList{s("517S1 $/a.wav playing")};
        // Here the file exists, so the first sound is closed before the ending turns out to be
        // unknown, and nothing takes its place.
        QTest::newRow("an unknown ending leaves S1 closed")
            << s("h.ogg") << s("S1") << QStringList{};
        QTest::newRow("a failed open leaves S1 closed")
            << s("fails.wav") << s("S1") << QStringList{};
    }
    void aSecondPlayReplacesOnlyItsChannelsSound() {
        QFETCH(QString, name);
        QFETCH(QString, channel);
        QFETCH(QStringList, channels);
        Player player;
        // Sync 0 returns without waiting, so a.wav still counts as playing when the second play
        // comes.
        player.api.SndPlay(player.path(QStringLiteral("a.wav")), QStringLiteral("S1"), 0, 0);
        player.api.SndPlay(player.path(name), channel, 0, 0);
        QCOMPARE(player.channels(), channels);
    }

    void closeAllClosesTheFourChannelsInOrder() {
        Player player;
        const QStringList closes{QStringLiteral("close 517S1"), QStringLiteral("close 517S2"),
                                 QStringLiteral("close 517S3"), QStringLiteral("close 517S4")};
        // Nothing has been opened yet, and still all four closes are sent; SndCloseAll does not
        // depend on what is open.
        player.api.SndCloseAll();
        QCOMPARE(player.entries(), closes);

        player.api.SndPlay(player.path(QStringLiteral("a.wav")), QStringLiteral("S1"), 0, 0);
        player.api.SndPlay(player.path(QStringLiteral("e.mid")), QStringLiteral("S3"), 1, 0);
        // A play that waited leaves its channel open too, so S3 counts beside S1.
        QCOMPARE(player.channels().size(), 2);
        // Clears the entries of the two plays, so that the next comparison sees the closes alone.
        // The channels stay open.
        player.log.clear();
        player.api.SndCloseAll();
        QCOMPARE(player.entries(), closes);
        // The log shows that the closes were sent; this shows that they reached the channels that
        // were open.
        QCOMPARE(player.channels(), QStringList{});
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::SndApiTest)
#include "test_snd_api.moc"
