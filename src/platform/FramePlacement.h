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

} // namespace fareboard
