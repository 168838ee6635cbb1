// SystemClock: the computer's own clock, the program's Clock.
#pragma once

#include "core/platform/Clock.h"

namespace fareboard {

// The computer's own clock, in local time.
class SystemClock : public Clock {
public:
    QDateTime now() const override;
};

} // namespace fareboard
