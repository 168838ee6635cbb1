// FakeSleeper: the sleeper in virtual time.
#pragma once

#include "core/platform/Sleeper.h"

#include <QList>

#include <functional>

namespace fareboard::test {

class FakeClock;

// Sleeps in virtual time: records each wait and moves the fake clock on, if it has one.
class FakeSleeper : public Sleeper {
public:
    explicit FakeSleeper(FakeClock* clock = nullptr) : m_clock(clock) {}

    void sleep(int milliseconds) override;

    const QList<int>& sleeps() const { return m_sleeps; }
    // Runs at each wait, before the clock moves: a test looks at the screen "during" it.
    void setDuringSleep(std::function<void(int milliseconds)> callback) {
        m_duringSleep = std::move(callback);
    }

private:
    FakeClock* m_clock;
    QList<int> m_sleeps;
    std::function<void(int)> m_duringSleep;
};

} // namespace fareboard::test
