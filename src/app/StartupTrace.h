// The start-up trace: the moment of a window's first paint, for the start-up benchmark.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace fareboard {

// With FAREBOARD_STARTUP_TRACE set, a window's first paint prints "first-paint <ns>" on the
// standard output, the system's monotonic clock in nanoseconds, so that a benchmark that
// started the program can tell how long it took to show. Nothing at all without it. Header
// only: the bare window the benchmark holds the program against uses it too.
class StartupTrace : public QObject {
public:
    static void traceFirstPaint(QWidget& window) {
        if (qEnvironmentVariableIsSet("FAREBOARD_STARTUP_TRACE")) {
            window.installEventFilter(new StartupTrace(&window));
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::printf("first-paint %lld\n",
                        static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stdout);
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    explicit StartupTrace(QObject* parent) : QObject(parent) {}
};

} // namespace fareboard
