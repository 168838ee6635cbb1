// ChimeiLayout: where the cells of a stop name stand on the strip.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <QtGlobal>

#include <algorithm>
#include <cstdint>

namespace fareboard {

// Where the cells of a stop name stand on the strip: the top of cell i (from 1) is
// first + pitch * (i - 1) strip pixels.
struct ChimeiLayout {
    int first = 0;
    int pitch = 0;
    int stripHeight = 0;

    // In 64 bits, clamped to 32: the cells of an absurdly long name lie far below the strip.
    int32_t top(int32_t cell) const {
        const qint64 value = first + qint64(pitch) * (qint64(cell) - 1);
        return int32_t(std::clamp<qint64>(value, INT32_MIN, INT32_MAX));
    }
};

// A cell is 16 x 16 dots at a pitch of 2 pixels.
inline constexpr int kChimeiCellPixels = 32;
// Every cell starts this far from the strip's left edge.
inline constexpr int kChimeiCellLeft = 2;
// The strip of a name that stands still; it fits six cells.
inline constexpr int kChimeiStandingHeight = 192;
inline constexpr int kChimeiMaxStandingCells = 6;
// The Mode of the close pair of two cells.
inline constexpr int16_t kChimeiClosePairMode = 2;

// The layout for a name of `cellCount` cells; seven or more make a strip of 32 pixels per
// cell that scrolls.
ChimeiLayout chimeiLayout(int32_t cellCount, int16_t mode);

inline bool chimeiScrolls(int32_t cellCount) {
    return cellCount > kChimeiMaxStandingCells;
}

// The top of a strip that starts scrolling: a strip standing at 0 goes just below the window
// (the frame's height); one that is moving already starts from where it is.
inline int chimeiScrollStartTop(int currentTop, int frameHeight) {
    return currentTop == 0 ? frameHeight : currentTop;
}

// A full-width character of a name that the two-byte pieces below cut in two, because an odd
// number of half-width characters stand before it: the display shows no proper glyph for
// either half. position counts the name's characters from 1.
struct SplitCharacter {
    int position = 0;
    QString character;
    bool operator==(const SplitCharacter&) const = default;
};
QList<SplitCharacter> splitCharacters(const QString& name);

// A stop name in its Shift_JIS form, cut into two-byte pieces: a full-width character fills a
// piece, two half-width characters share one.
class ChimeiCells {
public:
    explicit ChimeiCells(const QString& text);

    int32_t byteLength() const { return m_byteLength; }
    // Whole pieces: the byte length divided by 2, rounded down.
    int32_t cellCount() const { return m_byteLength / 2; }
    // Pieces that hold any byte: one more than cellCount() for an odd byte length.
    int32_t pieceCount() const { return (m_byteLength + 1) / 2; }
    // Piece i (from 1): bytes 2i - 1 and 2i as text; one byte for the last piece of an odd
    // length, empty beyond the end.
    QString piece(int32_t i) const;

private:
    QByteArray m_bytes;
    int32_t m_byteLength = 0;
};

} // namespace fareboard
