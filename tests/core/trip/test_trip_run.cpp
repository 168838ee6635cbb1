// Tests of the automatic run in virtual time, over a panel that records its presses.
#include "core/trip/TripPanel.h"
#include "core/trip/TripRun.h"
#include "support/FakeClock.h"
#include "support/FakeRunTimer.h"
#include "support/TestMain.h"

#include <QTest>

#include <functional>

namespace fareboard::test {

namespace {

constexpr qint64 kSecond = 1000;
constexpr qint64 kMinute = 60 * kSecond;

qint64 at(int h, int m, int s = 0) {
    return ((qint64{h} * 60 + m) * 60 + s) * kSecond;
}

int seconds(qint64 ms) {
    return int(ms / kSecond);
}

// A press as the panel saw it: which, when in the trip's time, and the row after it.
struct Press {
    TripPress press;
    qint64 tripMs;
    int rowAfter;
    bool operator==(const Press&) const = default;
};

// A route of rows with announcements of the given link flags, stepped as the panel steps it;
// each press is recorded with the run's clock at that moment.
class RecordingPanel : public TripPanel {
public:
    RecordingPanel(int rows, QList<int> links) : m_rows(rows), m_links(std::move(links)) {}

    void setRun(TripRun* run) { m_run = run; }
    void setTakes(bool takes) { m_takes = takes; }
    // Presses are made but move nothing, as when a window opened meanwhile keeps the click.
    void setStepsRefused(bool refused) { m_stepsRefused = refused; }
    void setDuringPress(std::function<void()> during) { m_during = std::move(during); }

    bool takesPresses() const override { return m_takes; }
    int currentRow() const override { return m_row; }
    int rowCount() const override { return m_rows; }
    std::optional<bool> nextAnnouncementSteps() const override {
        if (m_index >= m_links.size()) {
            return std::nullopt;
        }
        return m_links[m_index] == 1;
    }
    void drive(TripPress press) override {
        ++m_depth;
        maxDepth = std::max(maxDepth, m_depth);
        const qint64 when = m_run->tripMs();
        if (m_during) {
            m_during();
        }
        if (press == TripPress::Data) {
            step(1);
        } else if (m_index < m_links.size() && m_links[m_index++] == 1) {
            step(1);
        }
        presses.append({press, when, m_row});
        --m_depth;
    }

    // The driver's own step, as "データ送り" or "データ戻し".
    void step(int direction) {
        if (m_stepsRefused) {
            return;
        }
        const int next = m_row + (direction == 1 ? 1 : -1);
        if (next < 0 || next >= m_rows) {
            return;
        }
        m_row = next;
        m_run->rowChanged();
    }

    QList<Press> presses;
    int maxDepth = 0;

private:
    int m_rows;
    QList<int> m_links;
    qsizetype m_index = 0;
    int m_row = 0;
    bool m_takes = true;
    bool m_stepsRefused = false;
    int m_depth = 0;
    TripRun* m_run = nullptr;
    std::function<void()> m_during;
};

// Four stops: 07:00 from the first, 07:02, 07:05 (two minutes' stand), 07:09 at the last.
std::vector<StopTime> fourStops() {
    return {{seconds(at(7, 0)), seconds(at(7, 0))},
            {seconds(at(7, 2)), seconds(at(7, 2))},
            {seconds(at(7, 4)), seconds(at(7, 5))},
            {seconds(at(7, 9)), seconds(at(7, 9))}};
}

// A welcome, a "次は" for each of the three steps, a farewell: as the sample routes have them.
const QList<int> kSampleLinks{0, 1, 1, 1, 0};
const QList<int> kNoAnnouncements;

struct Bench {
    explicit Bench(QList<int> links = kSampleLinks, int rows = 4)
        : panel(rows, std::move(links)), run(panel, timer, clock) {
        panel.setRun(&run);
    }
    FakeClock clock{QDateTime(QDate(2024, 4, 1), QTime(6, 0))};
    FakeRunTimer timer;
    RecordingPanel panel;
    TripRun run;
};

} // namespace

} // namespace fareboard::test

Q_DECLARE_METATYPE(fareboard::TripPress)

namespace fareboard::test {

class TripRunTest : public QObject {
    Q_OBJECT

private slots:
    // At ×60 the welcome is pressed as the run starts, a minute before the first departure,
    // each step at its departure, the farewell on arrival at the last stop; then it stops.
    void aTimetabledRunPressesAtEveryDepartureInOrder() {
        Bench bench;
        bench.run.setSpeed(60);
        QVERIFY(!bench.run.start(fourStops(), false));
        // Ten minutes of the trip in ten seconds.
        bench.timer.advance(10 * kSecond - 1);
        QCOMPARE(bench.panel.presses.size(), 4);
        bench.timer.advance(1);
        const QList<Press> expected{{TripPress::Announce, at(6, 59), 0},
                                    {TripPress::Announce, at(7, 0), 1},
                                    {TripPress::Announce, at(7, 2), 2},
                                    {TripPress::Announce, at(7, 5), 3},
                                    {TripPress::Announce, at(7, 9), 3}};
        QCOMPARE(bench.panel.presses, expected);
        QCOMPARE(bench.run.state(), TripRun::State::Stopped);
        QCOMPARE(bench.run.ended(), TripRun::Ended::AtLastStop);
    }

    // A row whose announcement does not step, between two that do, is said on arrival; the
    // fares step with the next one at the departure. Without announcements the data step.
    void announcementsThatDoNotStepComeOnArrival_data() {
        QTest::addColumn<QList<int>>("links");
        QTest::addColumn<QList<TripPress>>("presses");
        using P = TripPress;
        QTest::newRow("no announcements") << QList<int>{} << QList<P>{P::Data, P::Data, P::Data};
        QTest::newRow("one said at the second stop")
            << QList<int>{1, 0, 1, 1}
            << QList<P>{P::Announce, P::Announce, P::Announce, P::Announce};
        QTest::newRow("fewer than the stops")
            << QList<int>{1} << QList<P>{P::Announce, P::Data, P::Data};
    }
    void announcementsThatDoNotStepComeOnArrival() {
        QFETCH(QList<int>, links);
        QFETCH(QList<TripPress>, presses);
        Bench bench(links);
        bench.run.setSpeed(60);
        QVERIFY(!bench.run.start(fourStops(), false));
        bench.timer.advance(kMinute);
        QList<TripPress> made;
        for (const Press& press : bench.panel.presses) {
            made.append(press.press);
        }
        QCOMPARE(made, presses);
        QCOMPARE(bench.panel.currentRow(), 3);
        QCOMPARE(bench.run.ended(), TripRun::Ended::AtLastStop);
    }

    // Without a timetable: a step every interval from the start, at the speed chosen.
    void aRouteWithoutATimetableStepsAtTheInterval() {
        Bench bench(kNoAnnouncements);
        bench.run.setIntervalSeconds(90);
        bench.run.setSpeed(10);
        QVERIFY(!bench.run.start({}, false));
        bench.timer.advance(9 * kSecond - 1);
        QVERIFY(bench.panel.presses.isEmpty());
        bench.timer.advance(1);
        QCOMPARE(bench.panel.presses, (QList<Press>{{TripPress::Data, 90 * kSecond, 1}}));
        bench.timer.advance(18 * kSecond);
        QCOMPARE(bench.panel.currentRow(), 3);
        QCOMPARE(bench.panel.presses.last().tripMs, 270 * kSecond);
        bench.timer.advance(5 * kSecond);
        QCOMPARE(bench.run.ended(), TripRun::Ended::AtLastStop);
    }

    // Paused, the clock holds and nothing is pressed; resumed, the wait goes on where it was.
    void pauseHoldsTheTripAndResumeGoesOn() {
        Bench bench(kNoAnnouncements);
        QVERIFY(!bench.run.start(fourStops(), false));
        bench.timer.advance(90 * kSecond); // 06:59:00 + 1:30
        bench.run.pause();
        QCOMPARE(bench.run.state(), TripRun::State::Paused);
        QCOMPARE(bench.run.tripMs(), at(7, 0, 30));
        bench.timer.advance(10 * kMinute);
        QCOMPARE(bench.run.tripMs(), at(7, 0, 30));
        QCOMPARE(bench.panel.presses.size(), 1);
        bench.run.resume();
        bench.timer.advance(90 * kSecond - 1);
        QCOMPARE(bench.panel.presses.size(), 1);
        bench.timer.advance(1);
        QCOMPARE(bench.panel.presses.size(), 2);
        QCOMPARE(bench.panel.presses.last().tripMs, at(7, 2));
    }

    // A step by hand ahead of time moves the clock on to that step's departure: the run then
    // waits for the next stop's, and does not step a second time at the one it waited for.
    // A step back takes the clock back to when the bus left the stop before.
    void aStepByHandMovesTheRunOnToTheNextStopsTime() {
        Bench bench(kNoAnnouncements);
        QVERIFY(!bench.run.start(fourStops(), false));
        bench.timer.advance(30 * kSecond);
        bench.panel.step(1);
        QCOMPARE(bench.run.tripMs(), at(7, 0));
        QCOMPARE(bench.run.nextStop()->row, 1);
        bench.timer.advance(2 * kMinute - 1);
        QVERIFY(bench.panel.presses.isEmpty());
        bench.timer.advance(1);
        QCOMPARE(bench.panel.presses, (QList<Press>{{TripPress::Data, at(7, 2), 2}}));
        bench.panel.step(0);
        QCOMPARE(bench.run.tripMs(), at(7, 0));
        bench.timer.advance(2 * kMinute);
        QCOMPARE(bench.panel.presses.last(), (Press{TripPress::Data, at(7, 2), 2}));
        QCOMPARE(bench.panel.presses.size(), 2);
    }

    // A press that holds the program longer than the gap to the next departure (a sound played
    // to its end), or lets the event loop run (a modal box): no press inside another, and the
    // next waits its whole gap after the one before has ended; none are stored up.
    void aLongPressDoesNotPileUpSteps_data() {
        QTest::addColumn<bool>("eventLoopRuns");
        QTest::newRow("sound played to its end") << false;
        QTest::newRow("modal box") << true;
    }
    void aLongPressDoesNotPileUpSteps() {
        QFETCH(bool, eventLoopRuns);
        Bench bench({1, 1, 1});
        bench.run.setSpeed(60);
        bench.panel.setDuringPress([&bench, eventLoopRuns] {
            // Twenty seconds: twenty minutes of the trip at ×60, beyond every gap. In a modal
            // box's event loop the user may touch the run's window meanwhile.
            if (eventLoopRuns) {
                bench.run.setSpeed(60);
                bench.timer.advance(20 * kSecond);
            } else {
                bench.timer.pass(20 * kSecond);
            }
        });
        QVERIFY(!bench.run.start(fourStops(), false));
        bench.timer.advance(kSecond); // the first departure
        QCOMPARE(bench.panel.presses.size(), 1);
        QCOMPARE(bench.timer.elapsedMs(), 21 * kSecond);
        QCOMPARE(bench.run.tripMs(), at(7, 0));
        bench.timer.advance(2 * kSecond - 1);
        QCOMPARE(bench.panel.presses.size(), 1);
        bench.timer.advance(1);
        QCOMPARE(bench.panel.presses.size(), 2);
        QCOMPARE(bench.panel.maxDepth, 1);
        bench.timer.advance(kMinute);
        QCOMPARE(bench.panel.presses.size(), 3);
        QCOMPARE(bench.panel.maxDepth, 1);
        QCOMPARE(bench.run.ended(), TripRun::Ended::AtLastStop);
    }

    // While the panel cannot take a press (a command runs, the display is erased) the trip
    // waits at the departure; it steps once when the panel takes presses again.
    void aPanelThatCannotTakeAPressHoldsTheTrip() {
        Bench bench(kNoAnnouncements);
        QVERIFY(!bench.run.start(fourStops(), false));
        bench.panel.setTakes(false);
        bench.timer.advance(10 * kMinute);
        QVERIFY(bench.panel.presses.isEmpty());
        QCOMPARE(bench.run.tripMs(), at(7, 0));
        bench.panel.setTakes(true);
        bench.timer.advance(TripRun::kRetryMs);
        QCOMPARE(bench.panel.presses, (QList<Press>{{TripPress::Data, at(7, 0), 1}}));
        bench.timer.advance(2 * kMinute - 1);
        QCOMPARE(bench.panel.presses.size(), 1);
    }

    // A press that moves nothing leaves the trip at the stop, tried again now and then, not in
    // a tight loop; once the panel steps, the trip goes on from there.
    void aPressThatMovesNothingIsTriedAgainLater() {
        Bench bench(kNoAnnouncements);
        QVERIFY(!bench.run.start(fourStops(), false));
        bench.panel.setStepsRefused(true);
        bench.timer.advance(kMinute + 10 * TripRun::kRetryMs);
        QCOMPARE(bench.panel.presses.size(), 11);
        QCOMPARE(bench.run.tripMs(), at(7, 0));
        bench.panel.setStepsRefused(false);
        bench.timer.advance(TripRun::kRetryMs);
        QCOMPARE(bench.panel.currentRow(), 1);
        QCOMPARE(bench.panel.presses.size(), 12);
        bench.timer.advance(2 * kMinute - 1);
        QCOMPARE(bench.panel.presses.size(), 12);
    }

    // "実時刻": the run waits for the departure on the wall clock and runs at ×1, whatever the
    // speed chosen; a departure gone today waits for tomorrow's; a trip past midnight is
    // joined on its own service day.
    void realTimeWaitsForTheDepartureOnTheWallClock_data() {
        QTest::addColumn<QTime>("wall");
        QTest::addColumn<int>("departureHour");
        QTest::addColumn<qint64>("waitMs");
        QTest::newRow("before") << QTime(6, 58) << 7 << 2 * kMinute;
        QTest::newRow("gone today") << QTime(7, 1) << 7 << TripRun::kDayMs - kMinute;
        QTest::newRow("past midnight") << QTime(0, 50) << 25 << 10 * kMinute;
    }
    void realTimeWaitsForTheDepartureOnTheWallClock() {
        QFETCH(QTime, wall);
        QFETCH(int, departureHour);
        QFETCH(qint64, waitMs);
        Bench bench(kNoAnnouncements);
        bench.clock.setNow(QDateTime(QDate(2024, 4, 1), wall));
        bench.run.setSpeed(60);
        const int departure = seconds(at(departureHour, 0));
        std::vector<StopTime> times{{departure, departure},
                                    {departure + 60, departure + 60},
                                    {departure + 120, departure + 120},
                                    {departure + 180, departure + 180}};
        QVERIFY(!bench.run.start(times, true));
        QVERIFY(bench.run.followsWall());
        bench.timer.advance(waitMs - 1);
        QVERIFY(bench.panel.presses.isEmpty());
        bench.timer.advance(1);
        QCOMPARE(bench.panel.presses.size(), 1);
        QCOMPARE(bench.run.tripMs(), qint64{departure} * kSecond);
        bench.timer.advance(kMinute);
        QCOMPARE(bench.panel.presses.size(), 2);
    }

    // It stops when a route setting begins or the program ends, and changes nothing after.
    void itStopsWhenTheRouteIsSetOrTheProgramEnds_data() {
        QTest::addColumn<bool>("routeSet");
        QTest::newRow("route set") << true;
        QTest::newRow("program end") << false;
    }
    void itStopsWhenTheRouteIsSetOrTheProgramEnds() {
        QFETCH(bool, routeSet);
        Bench bench(kNoAnnouncements);
        QVERIFY(!bench.run.start(fourStops(), false));
        if (routeSet) {
            bench.run.routeSettingStarted();
        } else {
            bench.run.programEnding();
        }
        QCOMPARE(bench.run.state(), TripRun::State::Stopped);
        QCOMPARE(bench.run.ended(),
                 routeSet ? TripRun::Ended::RouteSet : TripRun::Ended::ProgramEnd);
        QVERIFY(!bench.timer.dueAt());
        bench.timer.advance(TripRun::kDayMs);
        QVERIFY(bench.panel.presses.isEmpty());
    }

    // No run without a route, from the last stop, or with a timetable of other rows.
    void aRunThatCannotStartIsRefused() {
        Bench noRoute(kNoAnnouncements, 0);
        QCOMPARE(noRoute.run.start({}, false), TripRun::Refusal::NoRoute);
        Bench bench(kNoAnnouncements);
        QCOMPARE(bench.run.start({{0, 0}, {60, 60}}, false), TripRun::Refusal::TimetableRows);
        for (int i = 0; i < 3; ++i) {
            bench.panel.step(1);
        }
        QCOMPARE(bench.run.start({}, false), TripRun::Refusal::AtLastStop);
        QCOMPARE(bench.run.state(), TripRun::State::Stopped);
    }

    // Speeds not offered fall to the one below; the interval stays within its bounds.
    void speedAndIntervalStayWithinWhatIsOffered() {
        Bench bench;
        const QList<std::pair<int, int>> speeds{{0, 1}, {1, 1},   {3, 2},
                                                {9, 5}, {60, 60}, {1000, 60}};
        for (const auto& [asked, taken] : speeds) {
            bench.run.setSpeed(asked);
            QCOMPARE(bench.run.speed(), taken);
        }
        bench.run.setIntervalSeconds(1);
        QCOMPARE(bench.run.intervalSeconds(), TripRun::kMinIntervalSeconds);
        bench.run.setIntervalSeconds(100000);
        QCOMPARE(bench.run.intervalSeconds(), TripRun::kMaxIntervalSeconds);
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::TripRunTest)

#include "test_trip_run.moc"
