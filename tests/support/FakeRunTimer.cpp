// FakeRunTimer: virtual time and its one pending call.
#include "support/FakeRunTimer.h"

#include <algorithm>
#include <utility>

namespace fareboard::test {

void FakeRunTimer::callAfter(qint64 milliseconds, std::function<void()> due) {
    m_due = std::move(due);
    // A negative wait counts as 0.
    m_dueAt = m_ms + std::max<qint64>(milliseconds, 0);
}

void FakeRunTimer::cancel() {
    m_due = {};
}

void FakeRunTimer::advance(qint64 milliseconds) {
    const qint64 until = m_ms + milliseconds;
    while (m_due && m_dueAt <= until) {
        // Time never runs back when pass() has already gone beyond the due time.
        m_ms = std::max(m_ms, m_dueAt);
        // Emptied before the call, which may plan the next: repeating every 40 ms, advance(100)
        // calls at 40 and 80.
        const std::function<void()> due = std::exchange(m_due, {});
        due();
    }
    m_ms = std::max(m_ms, until);
}

std::optional<qint64> FakeRunTimer::dueAt() const {
    return m_due ? std::optional<qint64>(m_dueAt) : std::nullopt;
}

} // namespace fareboard::test
