// ColourButton: a bevelled button face filled with its colour.
#include "widgets/ColourButton.h"

#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace fareboard {

ColourButton::ColourButton(OleColor colour, QWidget* parent)
    : QPushButton(parent), m_colour(colour) {}

void ColourButton::setColour(OleColor colour) {
    // Setting the colour it already has asks for no repaint.
    if (colour != m_colour) {
        m_colour = colour;
        update();
    }
}

// A raised bevel (sunken while pressed) around a face of the colour.
void ColourButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    const QRect outer = rect().adjusted(0, 0, -1, -1);
    const bool down = isDown();
    // Light falls from the top left: those edges are white when raised and dark when pressed, and
    // the other two take the opposite.
    painter.setPen(down ? QColor(64, 64, 64) : QColor(255, 255, 255));
    painter.drawLine(outer.topLeft(), outer.topRight());
    painter.drawLine(outer.topLeft(), outer.bottomLeft());
    // Drawn second, so the top right and bottom left corners take this colour.
    painter.setPen(down ? QColor(255, 255, 255) : QColor(64, 64, 64));
    painter.drawLine(outer.bottomLeft(), outer.bottomRight());
    painter.drawLine(outer.topRight(), outer.bottomRight());
    // On a 44 by 20 button the face covers x 2 to 41 and y 2 to 17, leaving the bevel lines
    // visible.
    painter.fillRect(rect().adjusted(2, 2, -2, -2), toQColor(m_colour));
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // One pixel inside the face, so the focus frame lies on the colour.
        focus.rect = rect().adjusted(3, 3, -3, -3);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace fareboard
