// OleColor: colours as 24-bit values 0x00BBGGRR, and their Qt colours.
#pragma once

#include <QColor>

#include <cstdint>

namespace fareboard {

// Colours are stored and exchanged as 24-bit values 0x00BBGGRR (red in the low byte).
using OleColor = uint32_t;

inline QColor toQColor(OleColor colour) {
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

inline OleColor fromQColor(const QColor& colour) {
    return OleColor(colour.red()) | (OleColor(colour.green()) << 8) |
           (OleColor(colour.blue()) << 16);
}

} // namespace fareboard
