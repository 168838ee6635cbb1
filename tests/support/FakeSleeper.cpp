// FakeSleeper: waits recorded, in virtual time.
#include "support/FakeSleeper.h"

#include "support/FakeClock.h"

namespace fareboard::test {

void FakeSleeper::sleep(int milliseconds) {
    m_sleeps.append(milliseconds);
    if (m_duringSleep) {
        m_duringSleep(milliseconds);
    }
    if (m_clock) {
        m_clock->advance(milliseconds);
    }
}

} // namespace fareboard::test
