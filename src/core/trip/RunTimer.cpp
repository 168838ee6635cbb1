// The steady run timer: QElapsedTimer for the time, a single-shot QTimer for the call.
#include "core/trip/RunTimer.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace fareboard {

SteadyRunTimer::SteadyRunTimer() {
    m_elapsed.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        // The call may set the next one.
        const std::function<void()> due = std::exchange(m_due, {});
        if (due) {
            due();
        }
    });
}

void SteadyRunTimer::callAfter(qint64 milliseconds, std::function<void()> due) {
    m_due = std::move(due);
    const qint64 bounded = std::clamp<qint64>(milliseconds, 0, std::numeric_limits<int>::max());
    m_timer.start(int(bounded));
}

void SteadyRunTimer::cancel() {
    m_timer.stop();
    m_due = {};
}

} // namespace fareboard
