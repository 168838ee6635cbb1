// FakeRunTimer: the automatic run's time, moved by the test.
#pragma once

#include "core/trip/RunTimer.h"

#include <optional>

namespace fareboard::test {

// A run timer in virtual time: advance() moves it on and makes each pending call at its time;
// pass() moves it on with no call made, as a blocking wait does.
class FakeRunTimer : public RunTimer {
public:
    qint64 elapsedMs() const override { return m_ms; }
    void callAfter(qint64 milliseconds, std::function<void()> due) override;
    void cancel() override;

    void advance(qint64 milliseconds);
    void pass(qint64 milliseconds) { m_ms += milliseconds; }
    // When the pending call is due; none when there is none.
    std::optional<qint64> dueAt() const;

private:
    qint64 m_ms = 0;
    qint64 m_dueAt = 0;
    std::function<void()> m_due;
};

} // namespace fareboard::test
