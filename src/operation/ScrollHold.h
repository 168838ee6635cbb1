// ScrollHold: the stop-name scroll held while a call may block the program.
#pragma once

#include "board/ChimeiCtl_E.h"

namespace fareboard {

// Holds the stop-name scroll while a call may block the program (a sound played to its end),
// so that it carries on from where it stood instead of jumping ahead.
class ScrollHold {
public:
    explicit ScrollHold(ChimeiCtl_E& display) : m_display(display) { m_display.holdScroll(); }
    ~ScrollHold() { m_display.resumeScroll(); }
    ScrollHold(const ScrollHold&) = delete;
    ScrollHold& operator=(const ScrollHold&) = delete;

private:
    ChimeiCtl_E& m_display;
};

} // namespace fareboard
