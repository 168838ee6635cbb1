#pragma once

#include "platform/OleColor.h"

#include <array>
#include <functional>

namespace fareboard {

class Form1;

// The defaults of the simulated model, applied to the board while it loads, before the
// settings file is read.
class mdlModel {
public:
    // Ticket-number label colour per backlight state: OFF, ON1, ON2.
    static constexpr std::array<OleColor, 3> kLabelColours{0x008000, 0x00C000, 0x00C000};

    // What the defaults set on the options dialog, which holds those options in its controls.
    // The dialog's owner fills these in; an empty one is skipped.
    struct OptionHooks {
        // Check1: whether the ticket-number labels are shown.
        std::function<void(bool)> setTicketNumberDisplay;
        // Command5(state): the label colour of a backlight state.
        std::function<void(int state, OleColor colour)> setLabelColour;
        // SetProp: applies the options to the board.
        std::function<void()> SetProp;
    };

    explicit mdlModel(Form1& board, OptionHooks options = {});

    // Blanks the 40 fare cells (every segment unlit).
    void ResetAllDegits();
    // Labels off, their colours per backlight state, the OFF face as the background, ON2
    // with the ON1 face, then the options applied to the board.
    void SetModelDefaults();

private:
    Form1& m_board;
    OptionHooks m_options;
};

} // namespace fareboard
