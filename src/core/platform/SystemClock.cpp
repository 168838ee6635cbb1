// SystemClock: the computer's clock, in local time.
#include "core/platform/SystemClock.h"

namespace fareboard {

QDateTime SystemClock::now() const {
    return QDateTime::currentDateTime();
}

} // namespace fareboard
