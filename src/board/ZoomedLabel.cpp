// ZoomedLabel: a board label's text drawn through the board's zoom.
#include "board/ZoomedLabel.h"

#include <QPainter>
#include <QStyle>

namespace fareboard {

void ZoomedLabel::setZoom(int zoom) {
    m_zoom = qMax(1, zoom);
    update();
}

void ZoomedLabel::paintEvent(QPaintEvent* event) {
    if (m_zoom == 1) {
        QLabel::paintEvent(event);
        return;
    }
    // The board's labels are plain texts without margins, as QLabel draws them.
    QPainter painter(this);
    painter.scale(m_zoom, m_zoom);
    const QRect area(0, 0, width() / m_zoom, height() / m_zoom);
    style()->drawItemText(&painter, area,
                          int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), text(), foregroundRole());
}

} // namespace fareboard
