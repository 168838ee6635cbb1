// Window placement: windows put where their places are kept, frame included.
#pragma once

#include <QPoint>

class QWidget;

namespace fareboard {

// Moves a window so that the top-left corner of its frame (title bar and border included) is
// at the point, as window places are kept. Until the window system has framed a window that
// has just been shown, Qt takes the point for the corner of the window's inside, so the frame
// would land above and left of it, a little further at each start; the move is then made once
// more as soon as the frame is known.
void placeFrameAt(QWidget& window, QPoint frame);

// placeFrameAt for a place kept from an earlier run, which may lie off every screen there is
// now (kept on a larger screen, or before the screens' scale changed): it is pulled back so
// that the window's title bar, or the top of a window without one, can be reached on a screen.
// A place whose title bar is already within reach is kept exactly.
void restoreFrameAt(QWidget& window, QPoint frame);

// Places a dialog about to be shown where it leaves another window in view: below it, at its
// right, above it or at its left, whichever first fits whole on that window's screen. Where
// none fits, the dialog opens where the window system puts it.
void placeBeside(QWidget& dialog, const QWidget& keptInView);

} // namespace fareboard
