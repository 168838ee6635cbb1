#pragma once

namespace fareboard {

// The controls of the control panel that a caller outside the panel may press, as a click does:
// the keypad, the "リセット" of the entry frame in front, stepping, display erase, the
// announcements, the backlight and the automatic run's key.
enum class PanelControl {
    Key0,
    Key1,
    Key2,
    Key3,
    Key4,
    Key5,
    Key6,
    Key7,
    Key8,
    Key9,
    RouteKey,     // "系統"
    SectionKey,   // "区間"
    Reset,        // "リセット"
    DataBack,     // "データ戻し"
    DataForward,  // "データ送り"
    DisplayErase, // "表示消去"
    TapeBack,     // "戻し"
    TapeNext,     // "送り"
    TapeStop,     // "■"
    BacklightOff,
    BacklightOn1,
    BacklightOn2,
    TripRunKey, // the automatic run's key, A: starts the run or stops it (no control of its own)
};

// What became of a press from outside the panel. As a click: a control that cannot be clicked
// (disabled, on the entry frame behind, under an open modal window) does nothing; one clicked
// while a command runs waits for it to end, or is dropped when one already waits.
enum class PanelPress { Done, Waits, Dropped, Refused };

} // namespace fareboard
