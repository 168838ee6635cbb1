// The stop-name display on the board: the processor share while a long name scrolls (the
// board shown, the event loop running as in the program), and the cost of one SetChimei
// against a 60 Hz frame.
#include "board/BoardChoosers.h"
#include "board/ChimeiCtl_E.h"
#include "board/Form1.h"
#include "platform/SystemClock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kRunMs = 4000;

double processCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Runs the event loop for a while; the processor time used as a share of the wall time.
double cpuShareWhileRunning(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    QElapsedTimer wall;
    wall.start();
    const double before = processCpuMs();
    loop.exec();
    return (processCpuMs() - before) / double(wall.elapsed());
}

double msPerCall(fareboard::ChimeiCtl_E& display, const QString& name, int calls) {
    display.SetChimei(name); // warm the glyph cache
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < calls; ++i) {
        display.SetChimei(name);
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

    const double idle = cpuShareWhileRunning(kRunMs / 2);
    std::printf("bench_chimei_scroll: board shown, nothing moving: %.2f %% of one core\n",
                idle * 100);
    for (const int16_t speed : {int16_t(5), int16_t(200), int16_t(2000)}) {
        display.setSpeed(speed);
        display.setScrollStartWait(0);
        display.SetChimei(longName);
        const double share = cpuShareWhileRunning(kRunMs);
        std::printf("bench_chimei_scroll: %lld-character name scrolling at Speed %d for %d s: "
                    "%.2f %% of one core (budget 3 %%)\n",
                    longName.size(), speed, kRunMs / 1000, share * 100);
    }
    display.SetChimei(QString());

    const double six = msPerCall(display, QStringLiteral("中央公園入口"), 200);
    std::printf("bench_chimei_scroll: SetChimei of 6 characters: %.3f ms = %.3f of a 60 Hz "
                "frame\n",
                six, six / kFrameMs);
    const double sixteen = msPerCall(display, longName, 100);
    std::printf("bench_chimei_scroll: SetChimei of %lld characters: %.3f ms = %.3f of a 60 Hz "
                "frame\n",
                longName.size(), sixteen, sixteen / kFrameMs);
    // The longest name a fare file can hold: 65535 bytes.
    const QString longest(32767, QChar(u'停'));
    const double worst = msPerCall(display, longest, 1);
    std::printf("bench_chimei_scroll: SetChimei of the longest name a fare file holds (32767 "
                "characters): %.1f ms\n",
                worst);
    return 0;
}
