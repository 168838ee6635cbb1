// The two built-in front-panel pictures of the board, drawn at any pixel ratio.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>

class QPainter;

namespace fareboard {

// The two built-in front-panel pictures of the board (596 x 244 logical pixels): a light moulded
// frame around a black face with the stop-name window, the print "整理券" and "運賃です", the
// ticket numbers 1 ... 40 over 40 smoked windows showing unlit "8888", and the fare plate.
enum class PanelLight {
    Off, // backlight off: white print
    On1, // backlight lit: pale green print
};

// Drawn for a screen of the given device pixel ratio: the image has 596 x 244 times the
// ratio pixels and carries the ratio, so it paints at 596 x 244 logical pixels and as sharp
// as the screen can show it.
QImage drawPanelPicture(PanelLight light, qreal devicePixelRatio = 1.0);

// The colour of the print on the face.
QColor panelPrintColour(PanelLight light);

// The face of the ticket numbers: the printed numbers of the pictures and the board's
// ticket-number labels use it alike, so a shown label covers its printed number.
QFont ticketNumberFont();
// The face of a word in the first label: the proportional Gothic at the size and weight of
// the numbers.
QFont ticketWordFont();

// Paints the face over the printed ticket number n of a built-in picture: a shown label
// stands in for it, so a label in another format never mixes with the printed digits.
void coverPrintedNumber(QPainter& painter, int n);

// The text of ticket number n as printed and as the labels show it: full-width digits.
QString fullWidthNumber(int n);

} // namespace fareboard
