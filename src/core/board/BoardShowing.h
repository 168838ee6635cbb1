// BoardShowing: how the board window is shown: its zoom, its full-screen screen and background.
#pragma once

#include "core/platform/OleColor.h"

#include <QString>

namespace fareboard {

// How the user has the board window shown, kept apart from the model's settings file: the
// window's zoom, the screen it goes full screen on and the colour around it there, and
// whether it stays above other windows.
struct BoardShowing {
    int zoom = 1;
    // The name of the screen chosen for full screen (QScreen::name()); empty: none chosen,
    // the board's own screen serves.
    QString screen;
    // Around the board in full screen: black, or a chroma colour for compositing.
    OleColor background = 0x000000;
    bool alwaysOnTop = false;

    bool operator==(const BoardShowing&) const = default;
};

} // namespace fareboard
