#pragma once

#include <QColor>
#include <QFont>
#include <QImage>

namespace fareboard {

// The two built-in front-panel pictures of the board (596 x 244): a light moulded frame
// around a black face with the stop-name window, the print "整理券" and "運賃です", the
// ticket numbers 1 ... 40 over 40 smoked windows showing unlit "8888", and the fare plate.
enum class PanelLight {
    Off, // backlight off: white print
    On1, // backlight lit: pale green print
};

QImage drawPanelPicture(PanelLight light);

// The colour of the print on the face.
QColor panelPrintColour(PanelLight light);

// The face of the ticket numbers: the printed numbers of the pictures and the board's
// ticket-number labels use it alike, so a shown label covers its printed number.
QFont ticketNumberFont();

// The text of ticket number n as printed and as the labels show it: full-width digits.
QString fullWidthNumber(int n);

} // namespace fareboard
