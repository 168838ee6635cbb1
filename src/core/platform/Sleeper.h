// Sleeper: the waits that block the GUI thread by design, as a service.
#pragma once

namespace fareboard {

// The waits that block the GUI thread by design (the lamp test, a sound played to its end),
// as a service: the program really sleeps, tests pass the time on a fake clock.
class Sleeper {
public:
    virtual ~Sleeper() = default;
    // Blocks the calling thread for milliseconds; nothing is drawn or handled meanwhile.
    virtual void sleep(int milliseconds) = 0;
};

} // namespace fareboard
