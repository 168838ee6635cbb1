// BacklightSwitch: the panel's backlight buttons, as the options see them.
#pragma once

namespace fareboard {

// The backlight buttons OFF, ON1 and ON2 of the control panel, as the options see them:
// which state is selected, and switching to a state as a click on its button does.
class BacklightSwitch {
public:
    virtual ~BacklightSwitch() = default;
    // 0 when "OFF" is selected, else 1 when "ON1" is, else 2.
    virtual int selectedBacklight() const = 0;
    // Selects the button of state (0 OFF, 1 ON1, 2 ON2) and applies that state to the board.
    virtual void Option4_Click(int state) = 0;
};

} // namespace fareboard
