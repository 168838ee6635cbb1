// EntryFrame: a double-click on the frame's own face reported.
#include "operation/EntryFrame.h"

#include <QMouseEvent>

namespace fareboard {

void EntryFrame::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit doubleClicked();
        event->accept();
        return;
    }
    QGroupBox::mouseDoubleClickEvent(event);
}

} // namespace fareboard
