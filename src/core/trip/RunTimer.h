// RunTimer: the time an automatic run of a trip is driven by, as a service.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QtGlobal>

#include <functional>

namespace fareboard {

// A monotonic time in milliseconds and one pending call: the program runs on a steady clock and
// its event loop, tests on a virtual time they move by hand.
class RunTimer {
public:
    virtual ~RunTimer() = default;
    virtual qint64 elapsedMs() const = 0;
    // Calls due once, milliseconds from now, from the event loop (0: as soon as it runs again);
    // replaces the call pending.
    virtual void callAfter(qint64 milliseconds, std::function<void()> due) = 0;
    virtual void cancel() = 0;
};

// The steady clock and a single-shot QTimer.
class SteadyRunTimer : public RunTimer {
public:
    SteadyRunTimer();
    qint64 elapsedMs() const override { return m_elapsed.elapsed(); }
    void callAfter(qint64 milliseconds, std::function<void()> due) override;
    void cancel() override;

private:
    QElapsedTimer m_elapsed;
    QTimer m_timer;
    std::function<void()> m_due;
};

} // namespace fareboard
