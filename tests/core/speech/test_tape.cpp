// The announcements: the broadcast list of a route, stepped and spoken with their sounds.
#include "core/platform/ShiftJis.h"
#include "core/speech/mdlM_Tape.h"
#include "support/CallLog.h"
#include "support/FakeSoundPlayer.h"
#include "support/FakeSpeechEngine.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTest>

#include <memory>

namespace fareboard::test {

namespace {

// A broadcast data file as a route's folder holds it: Shift_JIS, CRLF.
QByteArray broadcastFile(const QStringList& lines) {
    return sjis::encodeLossy(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// The folder as the panel passes it, ending in a separator.
QString tapeFolder(const TempFolder& folder) {
    return folder.folder() + u'/';
}

// Four announcements: row n speaks "放送n"; rows 2 and 4 step the fares; the sound flags are
// 1, 0, 3, 4.
const QStringList kFourRows{QStringLiteral("放送1,0,1"), QStringLiteral("放送2,1,0"),
                            QStringLiteral("\"放送3、です\",0,3"), QStringLiteral("放送4,1,4")};

// The announcements with a recording engine and player, over one route's folder.
struct Tape {
    CallLog log;
    FakeSoundPlayer sound{&log};
    FakeSpeechEngine* engine = nullptr; // owned by the tape once created
    bool engineStarts = true;
    AnnouncementSounds sounds{
        true,
        true,
        QStringLiteral("/s/always.wav"),
        {QStringLiteral("/s/1.wav"), QStringLiteral("/s/2.wav"), QStringLiteral("/s/3.wav")}};
    TempFolder folder;
    mdlM_Tape tape{sound,
                   [this]() -> std::unique_ptr<SpeechEngine> {
                       if (!engineStarts) {
                           return nullptr;
                       }
                       auto made = std::make_unique<FakeSpeechEngine>(&log);
                       engine = made.get();
                       return made;
                   },
                   [this] { return sounds; }};

    // Starts the engine and loads route 12 with the given lines.
    void load(const QStringList& lines = kFourRows) {
        tape.InitSpeech();
        folder.write(QStringLiteral("12tp.csv"), broadcastFile(lines));
        QVERIFY(tape.LoadBroadcast(tapeFolder(folder), QStringLiteral("12")));
        log.clear();
    }
};

} // namespace

class TapeTest : public QObject {
    Q_OBJECT

private slots:
    void engineComesFromTheFactoryOnce() {
        Tape t;
        QVERIFY(!t.tape.TtsAvailable());
        t.tape.InitSpeech();
        QVERIFY(t.tape.TtsAvailable());
        t.tape.ReleaseSpeech();
        QVERIFY(!t.tape.TtsAvailable());

        Tape without;
        without.engineStarts = false;
        without.tape.InitSpeech();
        QVERIFY(!without.tape.TtsAvailable());
        // The broadcast data still load; nothing is spoken.
        without.folder.write(QStringLiteral("12tp.csv"), broadcastFile(kFourRows));
        QVERIFY(without.tape.LoadBroadcast(tapeFolder(without.folder), QStringLiteral("12")));
        without.tape.TapeNext();
        QCOMPARE(without.tape.BroadcastIndex(), 1);
        QCOMPARE(without.log.entries(), QStringList{"SndPlay S3 /s/always.wav"});
    }

    // Each route setting hands the engine the readings list of the route's folder, read anew,
    // so a line added to it counts from the next setting on; a faulty line is left out.
    void theRoutesFolderGivesTheReadings() {
        Tape t;
        t.load();
        QVERIFY(t.engine->readings());
        QVERIFY(t.engine->readings()->isEmpty());
        t.folder.write(QStringLiteral("readings.csv"), QByteArray("御崎,みさき\n母恋\n"));
        QVERIFY(t.tape.LoadBroadcast(tapeFolder(t.folder), QStringLiteral("12")));
        const std::shared_ptr<const ReadingsList> list = t.engine->readings();
        QCOMPARE(list->entries().size(), size_t(1));
        QCOMPARE(list->find(QStringLiteral("御崎"))->reading, QStringLiteral("ミサキ"));
        QCOMPARE(list->problemCount(), 1);
    }

    // The first "送り" speaks row 1 after its sound; "戻し" before row 1 does nothing; the
    // last row is the end.
    void stepsThroughTheRows() {
        Tape t;
        t.load();
        QCOMPARE(t.tape.BroadcastCount(), 4);
        QCOMPARE(t.tape.BroadcastIndex(), 0);
        t.tape.TapeNext();
        QCOMPARE(t.log.entries(),
                 (QStringList{"SndPlay S3 /s/always.wav", "stop", "speak 放送1", "state"}));
        QCOMPARE(t.sound.plays().last(), (FakeSoundPlayer::Play{"/s/always.wav", "S3", -1, 0}));
        t.log.clear();
        t.tape.TapeBack();
        QCOMPARE(t.tape.BroadcastIndex(), 1);
        QCOMPARE(t.log.entries(), QStringList());
        t.tape.TapeNext();
        QCOMPARE(t.tape.BroadcastIndex(), 2);
        QVERIFY(t.log.entries().contains("speak 放送2"));
        t.tape.TapeNext();
        QVERIFY(t.log.entries().contains("speak 放送3、です"));
        t.tape.TapeNext();
        t.log.clear();
        t.tape.TapeNext();
        QCOMPARE(t.tape.BroadcastIndex(), 4);
        QCOMPARE(t.log.entries(), QStringList());
        QCOMPARE(t.tape.GetLinkFlag(4), int16_t(1));
    }

    // Sounds by the row's flag: 1 … 3 pick their slot, others none; "送り" plays on S3 and
    // only when the options choose the flag, "戻し" on S2 always by the flag.
    void soundsByFlag_data() {
        QTest::addColumn<bool>("always");
        QTest::addColumn<bool>("sync");
        QTest::addColumn<QStringList>("forward"); // the sounds of "送り" to rows 1 … 4
        QTest::addColumn<QStringList>("back");    // of "戻し" from row 4 to rows 3 … 1
        QTest::newRow("by flag, sync")
            << false << true << QStringList{"S3 /s/1.wav", "", "S3 /s/3.wav", ""}
            << QStringList{"S2 /s/3.wav", "", "S2 /s/1.wav"};
        QTest::newRow("always, async") << true << false
                                       << QStringList{"S3 /s/always.wav", "S3 /s/always.wav",
                                                      "S3 /s/always.wav", "S3 /s/always.wav"}
                                       << QStringList{"S2 /s/3.wav", "", "S2 /s/1.wav"};
    }
    void soundsByFlag() {
        QFETCH(bool, always);
        QFETCH(bool, sync);
        QFETCH(QStringList, forward);
        QFETCH(QStringList, back);
        Tape t;
        t.sounds.always = always;
        t.sounds.sync = sync;
        t.load();
        const auto soundOfStep = [&t](const std::function<void()>& step) {
            t.sound.clear();
            step();
            if (t.sound.plays().isEmpty()) {
                return QString();
            }
            const FakeSoundPlayer::Play& play = t.sound.plays().first();
            const bool syncAsChosen = play.sync == (t.sounds.sync ? -1 : 0);
            return play.channel + u' ' + play.path + (syncAsChosen ? QString() : u"!sync"_qs);
        };
        QStringList forwardSounds;
        for (int row = 1; row <= 4; ++row) {
            forwardSounds.append(soundOfStep([&t] { t.tape.TapeNext(); }));
        }
        QCOMPARE(forwardSounds, forward);
        QStringList backSounds;
        for (int row = 3; row >= 1; --row) {
            backSounds.append(soundOfStep([&t] { t.tape.TapeBack(); }));
        }
        QCOMPARE(backSounds, back);
    }

    // The engine's state -1 after speak: stopped once more. A failing engine ends the step
    // silently, the row moved on.
    void engineStateAndFailure() {
        Tape t;
        t.load();
        t.engine->setState(-1);
        t.tape.TapeNext();
        QCOMPARE(t.log.entries().mid(1), (QStringList{"stop", "speak 放送1", "state", "stop"}));
        t.engine->setSpeakFails(true);
        t.tape.TapeNext();
        QCOMPARE(t.tape.BroadcastIndex(), 2);
    }

    void stopAndVoiceDialog() {
        Tape t;
        t.load();
        t.tape.StopSpeech();
        QWidget owner;
        t.tape.ShowVoiceDialog(&owner);
        QCOMPARE(t.log.entries(), (QStringList{"stop", "dialog 音声の調節"}));
        QCOMPARE(t.engine->dialogOwner(), &owner);
    }

    // A file loads whole or leaves the list empty; a second route replaces the first; route
    // 00000 reads 0tp.csv. A route with announcements has the engine prepared for them.
    void loads_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QByteArray>("file"); // written as <number>tp.csv; empty: none
        QTest::addColumn<int>("count");
        QTest::newRow("route 0") << "0" << broadcastFile(kFourRows.mid(0, 2)) << 2;
        QTest::newRow("missing") << "12" << QByteArray() << 0;
        QTest::newRow("empty") << "12" << QByteArray("\r\n") << 0;
        QTest::newRow("two fields") << "12" << broadcastFile({"放送1,0,1", "放送2,1"}) << 0;
        QTest::newRow("four fields") << "12" << broadcastFile({"放送1,0,1,9"}) << 0;
        QTest::newRow("a flag beyond 16 bits")
            << "12" << broadcastFile({"放送1,0,1", "放送2,40000,0"}) << 0;
    }
    void loads() {
        QFETCH(QString, number);
        QFETCH(QByteArray, file);
        QFETCH(int, count);
        Tape t;
        t.load();
        t.tape.TapeNext();
        QVERIFY(QFile::remove(t.folder.path(QStringLiteral("12tp.csv"))));
        if (!file.isEmpty()) {
            t.folder.write(number + QStringLiteral("tp.csv"), file);
        }
        QCOMPARE(t.tape.LoadBroadcast(tapeFolder(t.folder), number), count > 0);
        QCOMPARE(t.tape.BroadcastCount(), count);
        QCOMPARE(t.tape.BroadcastIndex(), 0);
        QCOMPARE(t.tape.GetLinkFlag(1), int16_t(0));
        // Only a route that can be announced gets the engine ready for it.
        QCOMPARE(t.engine->prepares(), count > 0 ? 2 : 1);
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::TapeTest)

#include "test_tape.moc"
