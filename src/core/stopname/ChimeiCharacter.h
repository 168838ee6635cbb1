// ChimeiCharacter: how one piece of a stop name is placed in its glyph raster.
#pragma once

#include <QString>

#include <cstdint>

namespace fareboard {

// How one piece is placed in the glyph raster: drawn at (dx, dy) in raster pixels, and with
// rows and columns swapped when transposed (horizontal brackets and arrows become their
// vertical-writing forms).
struct ChimeiAdjustment {
    int dx = 0;
    int dy = 0;
    bool transposed = false;

    bool operator==(const ChimeiAdjustment&) const = default;
};

// The adjustment of a piece for vertical writing. The long vowel "ー" is replaced in the piece
// by the vertical stroke "丨". A piece of two half-width characters matches nothing.
ChimeiAdjustment adjustChimeiPiece(QString& piece, int16_t fontMode);

enum class ChimeiFace { Gothic, Mincho };

// The Shift_JIS code of the piece's first character as a signed 16-bit number: double-byte
// codes are negative, single-byte ones positive; 0 for the empty piece.
int16_t chimeiSignedCode(const QString& piece);

// The face of a piece for a FontMode:
// 0 (and any value but 1 ... 4) gothic; 1 mincho; 2 gothic for kanji and single-byte
// characters, mincho for the other full-width ones; 3 the reverse of 2; 4 gothic for the
// full-width digits and Latin letters, mincho for everything else.
ChimeiFace chimeiFace(const QString& piece, int16_t fontMode);

} // namespace fareboard
