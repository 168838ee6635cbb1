// TripRunSwitch: starting and stopping the automatic run from outside its window.
#pragma once

namespace fareboard {

// The automatic run as another part of the program drives it (the key on the panel, a remote
// page): start it over the route shown, stop it, ask whether it runs.
class TripRunSwitch {
public:
    virtual ~TripRunSwitch() = default;
    // Shows the run's window and starts the run from the current stop; false when it could not
    // start (the window says why).
    virtual bool startRun() = 0;
    virtual void stopRun() = 0;
    // Running or paused.
    virtual bool runActive() const = 0;
};

} // namespace fareboard
