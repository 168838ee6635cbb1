// ThreadSleeper: the program's Sleeper, which sleeps for real.
#pragma once

#include "core/platform/Sleeper.h"

namespace fareboard {

// Sleeps the calling thread for real.
class ThreadSleeper : public Sleeper {
public:
    void sleep(int milliseconds) override;
};

} // namespace fareboard
