// DigitFace: the pixel grids of the size classes and the faces of the segments.
#include "core/digits/DigitFace.h"

#include <QFontMetricsF>

#include <array>
#include <cmath>

namespace fareboard {

namespace {

// Position width and height per size class (195, 255, 285, 165 by 300, 390, 435, 225 twips).
// A DSEG7 "8" is as tall as its pixel size; one pixel of margin above and below keeps the
// segments off the window's edge, as on the real unit.
constexpr std::array<DigitSizeClass, 4> kSizeClasses{{
    {13, 20, 18},
    {17, 26, 24},
    {19, 29, 27},
    {11, 15, 13},
}};

struct FaceDesign {
    const char* family;
    bool italic;
};

// A: the slanted digits of the board's panel pictures; B and C: two upright designs.
constexpr std::array<FaceDesign, 3> kFaces{{
    {"DSEG7 Classic", true},
    {"DSEG7 Modern", false},
    {"DSEG7 Classic", false},
}};

} // namespace

const DigitSizeClass& digitSizeClass(int16_t degitSize) {
    const bool known = degitSize >= 1 && degitSize <= 3;
    return kSizeClasses[known ? size_t(degitSize) : 0];
}

DigitFaceId digitFaceId(int16_t degitStyle) {
    switch (degitStyle) {
    case 1:
        return DigitFaceId::B;
    case 2:
        return DigitFaceId::C;
    default:
        return DigitFaceId::A;
    }
}

QFont digitFont(DigitFaceId face, const DigitSizeClass& sizeClass) {
    const FaceDesign& design = kFaces[size_t(face)];
    QFont font(QString::fromLatin1(design.family));
    font.setPixelSize(sizeClass.pixelSize);
    font.setBold(true);
    font.setItalic(design.italic);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    font.setKerning(false);
    // Only the face's own glyphs: a character it lacks must not pull in a proportional font.
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    // DSEG advances 0.8 em; stretch the face so one glyph is exactly one position wide.
    const qreal advance = QFontMetricsF(font).horizontalAdvance(kAllOnGlyph);
    if (advance > 0) {
        font.setStretch(int(std::lround(100.0 * sizeClass.positionWidth / advance)));
    }
    return font;
}

} // namespace fareboard
