// FakeClock: the time a test sets.
#include "support/FakeClock.h"

namespace fareboard::test {

QDateTime FakeClock::now() const {
    ++m_readings;
    return m_now;
}

} // namespace fareboard::test
