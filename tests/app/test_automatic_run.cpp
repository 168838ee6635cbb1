// Tests of the automatic run in the whole simulator: key A, its window, the sample route run.
#include "Simulator.h"
#include "board/ChimeiCtl_E.h"
#include "board/Form1.h"
#include "core/fares/DataIo.h"
#include "core/settings/OptionsModel.h"
#include "core/speech/mdlM_Tape.h"
#include "core/trip/Timetable.h"
#include "core/trip/TripRun.h"
#include "core/trip/TripRunSettings.h"
#include "operation/frmCtl.h"
#include "operation/frmTripRun.h"
#include "operation/frmTripRunTexts.h"
#include "support/CallLog.h"
#include "support/FakeProgramEnd.h"
#include "support/FakeSpeechEngine.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSpinBox>
#include <QTest>

namespace fareboard::test {

namespace {

namespace texts = frmTripRunTexts;

constexpr qint64 kSecond = 1000;
const QString kSamples = sourcePath(QStringLiteral("samples"));

// The simulator with real announcements speaking through a recording engine, a pre-announcement
// sound before every "送り", on a folder of routes, keeping the run's settings in its own
// configuration folder.
struct RunSimulator {
    explicit RunSimulator(const QString& routes = kSamples, const QString& configFolder = {})
        : system({programFolder.folder(), QStringLiteral("517"),
                  configFolder.isEmpty() ? ownConfig.folder() : configFolder},
                 BoardServices{choosers, clock, boxes, sleeper, sound, tape, ticket, programEnd,
                               runTimer}) {
        options = &system.options();
        system.start();
        system.options().setFareFolder(routes);
        system.options().setBroadcastFolder(routes);
        system.options().setSoundSlot(SoundSlot::PreAnnounce, QStringLiteral("/s/chime.wav"));
        QObject::connect(&system.panel(), &frmCtl::rowStepped, [this] {
            stepped.append({system.dataIo().CurRow(), system.tripRun().tripMs()});
        });
        system.panel().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&system.panel()));
    }

    // Keys typed into the panel: letters, digits and "\n" for Enter.
    void type(const QString& keys) {
        for (const QChar key : keys) {
            const Qt::Key code = key == u'\n' ? Qt::Key_Return : Qt::Key(key.toUpper().unicode());
            QTest::keyClick(&system.panel(), code);
            QCoreApplication::processEvents();
        }
    }
    void clickPanel(const QString& name) {
        auto* control = system.panel().findChild<QWidget*>(name);
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    }
    frmTripRun& window() { return system.tripRunWindow(); }
    // The window as its clock shows it anew while the run goes on.
    QString shownAfterTick(const QString& name) {
        QTest::qWait(300);
        return shown(name);
    }
    QString shown(const QString& name) { return window().findChild<QLabel*>(name)->text(); }
    QAbstractButton& button(const QString& name) {
        return *window().findChild<QAbstractButton*>(name);
    }
    QStringList spoken() const { return log.entries().filter(QStringLiteral("speak ")); }

    TempFolder programFolder;
    TempFolder ownConfig;
    CallLog log;
    FakeClock clock{QDateTime(QDate(2024, 4, 1), QTime(6, 30))};
    FakeSleeper sleeper{&clock};
    FakeRunTimer runTimer;
    FakeMessageBoxes boxes;
    FakeChoosers choosers;
    FakeSoundPlayer sound{&log};
    FakeTicketDrawing ticket;
    FakeProgramEnd programEnd;
    OptionsModel* options = nullptr;
    bool syncSound = false;
    mdlM_Tape tape{sound, [this] { return std::make_unique<FakeSpeechEngine>(&log); },
                   [this] {
                       return AnnouncementSounds{
                           true, syncSound, options->soundSlot(SoundSlot::PreAnnounce), {}};
                   }};
    BoardSystem system;
    QList<std::pair<int, qint64>> stepped; // the row after each step, and when in the trip
};

// The departures of a route's timetable, in milliseconds.
QList<qint64> departuresOf(const QString& path) {
    QList<qint64> departures;
    for (const StopTime& time : Timetable::read(path).times()) {
        departures.append(qint64{time.departure} * kSecond);
    }
    return departures;
}

} // namespace

class AutomaticRunTest : public QObject {
    Q_OBJECT

private slots:
    // k 1 2 s 1 Enter A at ×60: the board steps at every departure of 12tt.csv, in order, each
    // with its "次は" announcement, and reaches the last stop by itself; the welcome comes first
    // and the farewell on arrival. A pre-announcement sound played to its end that lasts
    // longer than any gap (five seconds: five minutes of the trip) changes none of it: each
    // step still comes once, in its order.
    void theSampleRouteRunsByItselfToItsLastStop_data() {
        QTest::addColumn<bool>("longSyncSound");
        QTest::newRow("sound while speaking") << false;
        QTest::newRow("long sound played to its end") << true;
    }
    void theSampleRouteRunsByItselfToItsLastStop() {
        QFETCH(bool, longSyncSound);
        RunSimulator sim;
        sim.syncSound = longSyncSound;
        if (longSyncSound) {
            sim.sound.setDuringPlay([&sim](const FakeSoundPlayer::Play& play) {
                if (play.sync != 0 && play.channel == QStringLiteral("S3")) {
                    sim.runTimer.pass(5 * kSecond);
                }
            });
        }
        sim.type(QStringLiteral("k12s1\n"));
        TripRunSettings{60, 60}.write(sim.system.tripRunSettingsFile());
        sim.type(QStringLiteral("a"));
        QVERIFY(sim.window().isVisible());
        QVERIFY(sim.system.tripRun().state() == TripRun::State::Running);
        QCOMPARE(sim.shown(QStringLiteral("lblTripState")), texts::kRunning);
        QVERIFY(sim.button(QStringLiteral("cmdSpeed60")).isChecked());

        sim.runTimer.advance(10 * 60 * kSecond);
        const QList<qint64> departures = departuresOf(kSamples + QStringLiteral("/12tt.csv"));
        QCOMPARE(sim.stepped.size(), departures.size() - 1);
        for (int i = 0; i < sim.stepped.size(); ++i) {
            QCOMPARE(sim.stepped[i].first, i + 1);
            QCOMPARE(sim.stepped[i].second, departures[i]);
        }
        QCOMPARE(sim.system.dataIo().CurRow(), 17);
        QCOMPARE(sim.system.form1().ChimeiCtl().shownName(), QStringLiteral("北部営業所"));
        const QStringList spoken = sim.spoken();
        QCOMPARE(spoken.size(), 19);
        QVERIFY(spoken.first().contains(QStringLiteral("毎度ご乗車")));
        QVERIFY(spoken[1].contains(QStringLiteral("次は、本町です")));
        QVERIFY(spoken.last().contains(QStringLiteral("本日もご乗車")));
        QCOMPARE(sim.system.tripRun().ended(), TripRun::Ended::AtLastStop);
        QCOMPARE(sim.shown(QStringLiteral("lblTripState")), texts::kArrived);
        QVERIFY(sim.button(QStringLiteral("cmdRunStart")).isEnabled());
        QVERIFY(!sim.button(QStringLiteral("cmdRunStop")).isEnabled());
    }

    // The window shows the trip's clock, the next stop and its time; pausing holds them and
    // offers "再開"; A again stops the run.
    void theWindowShowsTheRunAndItsButtonsWork() {
        RunSimulator sim;
        sim.type(QStringLiteral("k12s1\na"));
        QCOMPARE(sim.shown(QStringLiteral("lblTripClock")), QStringLiteral("06:59:00"));
        QCOMPARE(sim.shown(QStringLiteral("lblNextStop")), QStringLiteral("ＪＲ駅前（北口）"));
        sim.runTimer.advance(62 * kSecond); // 07:00:02 at ×1: the bus has left
        QCOMPARE(sim.shownAfterTick(QStringLiteral("lblTripClock")), QStringLiteral("07:00:02"));
        QCOMPARE(sim.shown(QStringLiteral("lblNextStop")), QStringLiteral("本町"));
        QCOMPARE(sim.shown(QStringLiteral("lblNextTime")), QStringLiteral("07:02:00"));
        sim.button(QStringLiteral("cmdRunPause")).click();
        QCOMPARE(sim.shown(QStringLiteral("lblTripState")), texts::kPaused);
        QCOMPARE(sim.button(QStringLiteral("cmdRunPause")).text(), texts::kResume);
        sim.runTimer.advance(10 * 60 * kSecond);
        QCOMPARE(sim.system.dataIo().CurRow(), 1);
        sim.button(QStringLiteral("cmdRunPause")).click();
        QCOMPARE(sim.shown(QStringLiteral("lblTripState")), texts::kRunning);
        sim.type(QStringLiteral("a"));
        QCOMPARE(sim.system.tripRun().state(), TripRun::State::Stopped);
        QCOMPARE(sim.shown(QStringLiteral("lblTripState")), texts::kStopped);
        sim.runTimer.advance(60 * 60 * kSecond);
        QCOMPARE(sim.system.dataIo().CurRow(), 1);
    }

    // "実時刻" ticked: the run waits for 07:00:00 on the wall clock, at ×1 whatever the speed,
    // which cannot be changed meanwhile.
    void realTimeWaitsForTheDepartureOnTheWallClock() {
        RunSimulator sim;
        sim.type(QStringLiteral("k12s1\n"));
        sim.clock.setNow(QDateTime(QDate(2024, 4, 1), QTime(6, 58)));
        sim.button(QStringLiteral("chkRealTime")).click();
        sim.button(QStringLiteral("cmdSpeed60")).click();
        sim.type(QStringLiteral("a"));
        QCOMPARE(sim.shown(QStringLiteral("lblTripState")), texts::kWaitingRealTime);
        QVERIFY(!sim.button(QStringLiteral("cmdSpeed60")).isEnabled());
        sim.runTimer.advance(2 * 60 * kSecond - 1);
        QVERIFY(sim.stepped.isEmpty());
        sim.runTimer.advance(1);
        QCOMPARE(sim.stepped, (QList<std::pair<int, qint64>>{{1, 7 * 3600 * kSecond}}));
        QCOMPARE(sim.shown(QStringLiteral("lblTripState")), texts::kRunningRealTime);
    }

    // A route set again stops the run; "データ送り" by hand moves it on.
    void aRouteSetAgainStopsTheRunAndAStepByHandMovesItOn() {
        RunSimulator sim;
        sim.type(QStringLiteral("k12s1\na"));
        sim.clickPanel(QStringLiteral("Command2(1)"));
        QCOMPARE(sim.system.tripRun().tripMs(), 7 * 3600 * kSecond);
        sim.type(QStringLiteral("k305s1\n"));
        QCOMPARE(sim.system.tripRun().ended(), TripRun::Ended::RouteSet);
        QCOMPARE(sim.shown(QStringLiteral("lblTripState")), texts::kStoppedByRoute);
    }

    // A timetable that is not the route's is refused naming its line; the run does not start.
    // Without a route there is nothing to run.
    void aRunThatCannotStartSaysWhy() {
        const TempFolder routes;
        QFile::copy(kSamples + QStringLiteral("/12.hy3"), routes.path(QStringLiteral("12.hy3")));
        routes.write(QStringLiteral("12tt.csv"),
                     "停留所,到着,出発\nＪＲ駅前（北口）,07:00:00,07:00:00\n本町,06:02:00,\n");
        RunSimulator sim(routes.folder());
        sim.type(QStringLiteral("a"));
        QCOMPARE(sim.shown(QStringLiteral("lblTripMessage")), texts::kNoRoute);
        sim.type(QStringLiteral("k12s1\na"));
        QCOMPARE(sim.system.tripRun().state(), TripRun::State::Stopped);
        QCOMPARE(sim.boxes.shown().size(), 1);
        const QString text = sim.boxes.shown().first().text;
        QVERIFY2(
            text.startsWith(QStringLiteral("12tt.csv: 3 行目: 時刻が前の行より前に戻っています")),
            qPrintable(text));
        QCOMPARE(sim.shown(QStringLiteral("lblTripMessage")),
                 texts::kTimetableRefused.arg(QStringLiteral("12tt.csv")));
    }

    // A route without a timetable steps at the interval the window sets; speed and interval
    // are kept in trip.ini and come back in the next session.
    void speedAndIntervalAreKept() {
        const TempFolder routes;
        QFile::copy(kSamples + QStringLiteral("/12.hy3"), routes.path(QStringLiteral("12.hy3")));
        const TempFolder config;
        {
            RunSimulator sim(routes.folder(), config.folder());
            sim.type(QStringLiteral("k12s1\na"));
            QCOMPARE(sim.shown(QStringLiteral("lblTripState")), texts::kRunningByInterval.arg(60));
            sim.button(QStringLiteral("cmdSpeed10")).click();
            sim.window().findChild<QSpinBox*>(QStringLiteral("txtInterval"))->setValue(30);
            sim.runTimer.advance(6 * kSecond); // the step a minute from the start, at ×10
            QCOMPARE(sim.stepped.size(), 1);
            sim.runTimer.advance(3 * kSecond); // the next, thirty seconds on
            QCOMPARE(sim.stepped.size(), 2);
        }
        QCOMPARE(TripRunSettings::read(config.path(TripRunSettings::kFileName)),
                 (TripRunSettings{10, 30}));
        RunSimulator next(routes.folder(), config.folder());
        QVERIFY(next.button(QStringLiteral("cmdSpeed10")).isChecked());
        QCOMPARE(next.window().findChild<QSpinBox*>(QStringLiteral("txtInterval"))->value(), 30);
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::AutomaticRunTest)

#include "test_automatic_run.moc"
