// The stop-name display on the board: the processor share while a name scrolls (the board
// shown, the event loop running as in the program), and the cost of one SetChimei with the
// paint that follows, against a 60 Hz frame.
#include "BenchTable.h"
#include "board/BoardChoosers.h"
#include "board/ChimeiCtl_E.h"
#include "board/Form1.h"
#include "core/platform/SystemClock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <ctime>
#include <string>

namespace {

using fareboard::bench::printRow;

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr double kScrollBudgetPercent = 3.0;
constexpr int kRunMs = 4000;

double processCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Runs the event loop for a while; the processor time used as a share of the wall time.
double cpuPercentWhileRunning(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    QElapsedTimer wall;
    wall.start();
    const double before = processCpuMs();
    loop.exec();
    return 100 * (processCpuMs() - before) / double(wall.elapsed());
}

// One SetChimei and the board's paint, while a name scrolls with its strip in the window, so
// the new name's cells are on screen at once.
double msPerShow(fareboard::Form1& board, const QString& name, int calls) {
    fareboard::ChimeiCtl_E& display = board.ChimeiCtl();
    display.SetChimei(name); // warm the glyph cache
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < calls; ++i) {
        display.SetChimei(name);
        board.repaint();
    }
    return double(timer.nsecsElapsed()) / 1e6 / calls;
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    fareboard::BoardChoosers choosers;
    fareboard::SystemClock clock;
    fareboard::Form1 board(choosers, clock);
    board.setPicture(board.imgRes(1));
    board.show();
    fareboard::ChimeiCtl_E& display = board.ChimeiCtl();
    const QString longName = QStringLiteral("市立総合病院東口バスターミナル前");
    // The longest name a fare file can hold: 65535 bytes.
    const QString longest(32767, QChar(u'停'));

    printRow("board shown, nothing moving", cpuPercentWhileRunning(kRunMs / 2), "% of a core",
             "scrolling budget", kScrollBudgetPercent);
    for (const int16_t speed : {int16_t(5), int16_t(200), int16_t(2000)}) {
        display.setSpeed(speed);
        display.setScrollStartWait(0);
        display.SetChimei(longName);
        printRow(std::to_string(longName.size()) + "-character name scrolling at Speed " +
                     std::to_string(speed),
                 cpuPercentWhileRunning(kRunMs), "% of a core", "scrolling budget",
                 kScrollBudgetPercent);
    }
    display.SetChimei(longest);
    printRow("32767-character name scrolling at Speed 2000", cpuPercentWhileRunning(kRunMs),
             "% of a core", "scrolling budget", kScrollBudgetPercent);

    // From here the strip stands in the window, mid-scroll, whatever name comes.
    display.setSpeed(5);
    const auto show = [&](const char* what, const QString& name, int calls) {
        printRow(std::string("SetChimei of ") + what + " and the paint",
                 msPerShow(board, name, calls), "ms", "a 60 Hz frame", kFrameMs);
    };
    show("6 characters", QStringLiteral("中央公園入口"), 200);
    show("16 characters", longName, 100);
    show("the longest name a fare file holds (32767 characters)", longest, 10);
    return 0;
}
