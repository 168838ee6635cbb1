// The long run: ten thousand routes through the real panel, in bounded memory.
#include "app/BoardSystem.h"
#include "board/ChimeiCtl_E.h"
#include "board/Form1.h"
#include "board/M_Degit.h"
#include "core/fares/DataIo.h"
#include "core/settings/OptionsModel.h"
#include "core/sound/SoundPlayer.h"
#include "core/speech/mdlM_Tape.h"
#include "core/ticket/TicketDrawing.h"
#include "operation/frmCtl.h"
#include "support/FakeChoosers.h"
#include "support/FakeClock.h"
#include "support/FakeMessageBoxes.h"
#include "support/FakeProgramEnd.h"
#include "support/FakeRunTimer.h"
#include "support/FakeSleeper.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <array>
#include <unistd.h>

namespace fareboard::test {

namespace {

constexpr int kRouteSettings = 10000;
constexpr int kSettledAfter = 100;
constexpr double kAllowedGrowth = 0.05;

// The resident memory of this process, in bytes.
qint64 residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * ::sysconf(_SC_PAGESIZE) : -1;
}

// A route to key: its number, the section to start from and the steps to take after.
struct Trip {
    QString keys;
    int section;
    int forward;
    int back;
};

// The simulator with the program's own services but for those a test cannot have: the message
// boxes, the waits and the clock (and the choosers, which no trip opens). The sound is the
// silent player the program falls back on; the announcements are the real module without a
// voice.
struct ServiceDay {
    TempFolder programFolder;
    FakeClock clock{QDateTime(QDate(2024, 4, 1), QTime(5, 30))};
    FakeSleeper sleeper{&clock};
    FakeRunTimer runTimer;
    FakeMessageBoxes boxes;
    FakeChoosers choosers;
    SilentSoundPlayer sound;
    mdlM_Tape announcements{sound, SpeechEngineFactory(), [] { return AnnouncementSounds{}; }};
    BlankTicketDrawing ticket;
    FakeProgramEnd programEnd;
    BoardSystem system{{programFolder.folder(), QStringLiteral("517")},
                       BoardServices{choosers, clock, boxes, sleeper, sound, announcements, ticket,
                                     programEnd, runTimer}};

    void clickPanel(const QString& name) {
        auto* control = system.panel().findChild<QWidget*>(name);
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    }
    // Keypad keys by caption: 系 and 区 are "系統" and "区間", digits their keys.
    void keys(const QString& captions) {
        for (const QChar key : captions) {
            const int index = key == u'系' ? 10 : key == u'区' ? 11 : key.digitValue();
            clickPanel(QStringLiteral("CommandButton1(%1)").arg(index));
        }
    }
};

} // namespace

// A long day's service on the sample routes, through the real panel: route after route keyed,
// each stepped along and back. Nothing fails, every board shows the row it should, and the
// memory the program holds does not grow with the routes (make test-long; not in make test).
class LongRunTest : public QObject {
    Q_OBJECT
private slots:
    void tenThousandRoutesKeepTheirMemory() {
        ServiceDay sim;
        sim.system.start();
        const QString samples = sourcePath(QStringLiteral("samples"));
        sim.system.options().setFareFolder(samples);
        sim.system.options().setBroadcastFolder(samples);
        const std::array trips{
            Trip{QStringLiteral("系12区1"), 1, 5, 2}, Trip{QStringLiteral("系305区3"), 3, 4, 4},
            Trip{QStringLiteral("系12区7"), 7, 2, 6}, Trip{QStringLiteral("系305区1"), 1, 9, 1}};
        const DataIo& data = sim.system.dataIo();
        Form1& board = sim.system.form1();
        qint64 settled = 0;
        QElapsedTimer clock;
        clock.start();
        for (int n = 1; n <= kRouteSettings; ++n) {
            const Trip& trip = trips[size_t(n) % trips.size()];
            sim.keys(trip.keys);
            sim.clickPanel(QStringLiteral("Command1(1)"));
            for (int step = 0; step < trip.forward; ++step) {
                sim.clickPanel(QStringLiteral("Command2(1)"));
            }
            for (int step = 0; step < trip.back; ++step) {
                sim.clickPanel(QStringLiteral("Command2(0)"));
            }
            QCoreApplication::processEvents();
            const int row = trip.section + trip.forward - trip.back;
            if (data.CurRow() + 1 != row ||
                board.ChimeiCtl().shownName() != data.FareTable(row).StopName) {
                QFAIL(qPrintable(QStringLiteral("route setting %1 (%2) shows the wrong row")
                                     .arg(n)
                                     .arg(trip.keys)));
            }
            if (!sim.boxes.shown().isEmpty()) {
                QFAIL(qPrintable(QStringLiteral("route setting %1: %2")
                                     .arg(n)
                                     .arg(sim.boxes.texts().join(u'\n'))));
            }
            if (n == kSettledAfter) {
                settled = residentBytes();
            }
        }
        const qint64 end = residentBytes();
        QVERIFY(settled > 0 && end > 0);
        const double growth = double(end - settled) / double(settled);
        qInfo("%d route settings in %.1f s; resident memory after %d: %.1f MiB, at the end: "
              "%.1f MiB (%+.2f %%)",
              kRouteSettings, double(clock.elapsed()) / 1000, kSettledAfter,
              double(settled) / (1024 * 1024), double(end) / (1024 * 1024), growth * 100);
        QVERIFY2(growth <= kAllowedGrowth, "the resident memory grew by more than 5 %");
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::LongRunTest)

#include "test_long_run.moc"
