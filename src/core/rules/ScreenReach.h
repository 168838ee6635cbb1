// ScreenReach: how much of a window must lie on a screen for it to be caught and moved.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

namespace fareboard {

// How much of the part of a window that the user catches to move it (its title bar, or the
// face of a window without one) must lie on one screen for the window to be within reach: this
// much, or all of that part where it is smaller.
inline constexpr QSize kReachableGrip{80, 24};

// A window's frame and the part of it the user catches to move it, named at each call so that
// the two rectangles cannot trade places.
struct CaughtFrame {
    QRect frame;
    QRect grip;
};

// Where a window restored with its frame at `window.frame` goes among the screens' areas:
// the frame's own corner when the grip is within reach on one screen, exactly as it was kept.
// Otherwise (kept on a larger screen, or before the screens' scale changed) the corner nearest
// to it that puts the frame on the screen nearest to its grip: wholly where the frame fits, its
// top-left first where it does not. With no screen the corner is kept.
QPoint reachableFrameCorner(const CaughtFrame& window, const QList<QRect>& screens);

} // namespace fareboard
