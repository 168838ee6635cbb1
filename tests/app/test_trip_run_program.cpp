// Tests of the automatic run in the real program, keyed on a real desktop.
#include "DesktopSession.h"
#include "core/trip/Timetable.h"
#include "core/trip/TripRunSettings.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

namespace fareboard::test {

namespace {

constexpr int kKeyDelayMs = 30;
// The copy of route 12 this test runs: its stops half a minute apart.
constexpr int kGapSeconds = 30;
constexpr int kFirstDeparture = 7 * 3600;
const QString kLastStop = QStringLiteral("北部営業所");

// Route 12 and its announcements, with a timetable of its stops kGapSeconds apart.
void makeRoute(const TempFolder& routes) {
    const QString samples = sourcePath(QStringLiteral("samples"));
    for (const QString& name : {QStringLiteral("12.hy3"), QStringLiteral("12tp.csv")}) {
        QVERIFY(QFile::copy(samples + u'/' + name, routes.path(name)));
    }
    std::vector<TimetableRow> rows = Timetable::read(samples + QStringLiteral("/12tt.csv")).rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const int at = kFirstDeparture + int(i) * kGapSeconds;
        rows[i].arrival = at;
        rows[i].departure = at;
    }
    routes.write(QStringLiteral("12tt.csv"), Timetable::write(rows));
}

} // namespace

class TripRunProgramTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!canTypeIntoPrograms()) {
            QSKIP("typing into the program needs an X server and xdotool");
        }
    }

    // k 1 2 s 1 Enter A at ×60 (kept in trip.ini): the board reaches the last stop by itself,
    // taking the trip's time at that speed (a minute's lead and 17 gaps of half a minute).
    void theBoardReachesTheLastStopByItself() {
        const TempFolder routes;
        makeRoute(routes);
        SimulatorProcess program;
        program.setWorkingFolder(routes.folder());
        TripRunSettings{60, 60}.write(
            program.configPath(QStringLiteral("fareboard/") + TripRunSettings::kFileName));
        QVERIFY(program.start());
        QVERIFY(program.typeIntoPanel({QStringLiteral("k"), QStringLiteral("1"),
                                       QStringLiteral("2"), QStringLiteral("s"),
                                       QStringLiteral("1"), QStringLiteral("Return")},
                                      kKeyDelayMs));
        QVERIFY(waitForLine(program.process(), [](const QString& line) {
            return line.startsWith(QStringLiteral("board ＪＲ駅前（北口）\t"));
        }));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(program.typeIntoPanel({QStringLiteral("a")}, kKeyDelayMs));
        QVERIFY(waitForLine(program.process(), [](const QString& line) {
            return line.startsWith(QStringLiteral("board ") + kLastStop + u'\t');
        }));
        const qint64 tripMs = (60 + 17 * kGapSeconds) * 1000 / 60;
        qInfo("the last stop after %lld ms (the trip at ×60: %lld ms)", clock.elapsed(), tripMs);
        QVERIFY2(clock.elapsed() >= tripMs - 1000, "faster than the speed chosen");
        QVERIFY2(clock.elapsed() <= 3 * tripMs, "far slower than the speed chosen");
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::TripRunProgramTest)

#include "test_trip_run_program.moc"
