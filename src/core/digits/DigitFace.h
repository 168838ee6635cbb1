// DigitFace: the size classes and faces of a digit element's positions.
#pragma once

#include <QFont>

#include <cstdint>

namespace fareboard {

// One size class of the digit element: the pixel grid of a position.
struct DigitSizeClass {
    int positionWidth; // pixels per digit position
    int height;        // element height in pixels
    int pixelSize;     // glyph pixel size that fills the height
};

// The size class for a DegitSize value; any value other than 1, 2, 3 is class 0.
const DigitSizeClass& digitSizeClass(int16_t degitSize);

// Which of the three faces a DegitStyle value selects: 1 = B, 2 = C, anything else = A.
enum class DigitFaceId { A, B, C };
DigitFaceId digitFaceId(int16_t degitStyle);

// The font of a face at a size class: bold, no extra spacing, stretched so that every glyph
// advances exactly one position width. Taking the face and the class rather than the two stored
// numbers keeps a DegitStyle from being passed as a DegitSize.
QFont digitFont(DigitFaceId face, const DigitSizeClass& sizeClass);

// The all-off glyph: a blank position drawn with it keeps the unlit segments aligned.
inline constexpr QChar kBlankGlyph = u'!';
// The all-on glyph of the unlit layer.
inline constexpr QChar kAllOnGlyph = u'8';

} // namespace fareboard
