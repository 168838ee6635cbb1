#pragma once

#include "core/remote/MirrorFrame.h"
#include "core/remote/RemoteState.h"
#include "core/rules/PanelControl.h"

namespace fareboard {

// What the remote asks of the running simulator: to press a control of the panel as a click
// does, its state, and the board's pixels.
class RemoteBoard {
public:
    // Returns once the click has been handled: a command it runs at once has ended.
    virtual PanelPress press(PanelControl control) = 0;
    virtual RemoteBoardState state() const = 0;
    // The whole board as it is on the screen now.
    virtual MirrorPatch picture() const = 0;

protected:
    ~RemoteBoard() = default;
};

} // namespace fareboard
