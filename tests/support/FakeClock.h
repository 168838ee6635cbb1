// FakeClock: a clock that moves only when a test says.
#pragma once

#include "core/platform/Clock.h"

namespace fareboard::test {

// A clock that shows the time a test sets and moves only when told; it counts its readings.
class FakeClock : public Clock {
public:
    explicit FakeClock(QDateTime now = QDateTime(QDate(2024, 4, 1), QTime(9, 5, 30)))
        : m_now(std::move(now)) {}

    QDateTime now() const override;

    void setNow(const QDateTime& now) { m_now = now; }
    void advance(qint64 milliseconds) { m_now = m_now.addMSecs(milliseconds); }
    int readings() const { return m_readings; }

private:
    QDateTime m_now;
    mutable int m_readings = 0;
};

} // namespace fareboard::test
