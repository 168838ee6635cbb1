// ChimeiScrollTime: the time the stop-name scroll is driven by.
#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

namespace fareboard {

// A monotonic time in milliseconds for the stop-name scroll: the program reads a steady
// clock, tests a virtual one they move by hand.
class ChimeiScrollTime {
public:
    virtual ~ChimeiScrollTime() = default;
    virtual qint64 elapsedMs() const = 0;
};

// Milliseconds since the object was made, from the system's monotonic clock.
class SteadyChimeiScrollTime : public ChimeiScrollTime {
public:
    SteadyChimeiScrollTime() { m_timer.start(); }
    qint64 elapsedMs() const override { return m_timer.elapsed(); }

private:
    QElapsedTimer m_timer;
};

} // namespace fareboard
