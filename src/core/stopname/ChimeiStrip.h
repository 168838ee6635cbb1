// ChimeiStrip: the dot strip of the stop-name display and a cell's dots.
#pragma once

#include "core/platform/OleColor.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>

#include <array>
#include <cstdint>
#include <functional>

namespace fareboard {

// The lit dots of one cell: bit i of row j is the dot in column i, row j.
using ChimeiDotRows = std::array<uint16_t, 16>;
inline constexpr int kChimeiDotsPerCell = 16;
inline constexpr int kChimeiDotPitch = 2;

// The dot strip: a background colour and the dots drawn on it, each keeping the colour it was
// drawn in. Dots are only added; clearing removes them all. A strip can be as tall as the
// longest name a file may hold, so it keeps the cells drawn on it rather than a bitmap, and
// paints only the part asked for. The cells of a long name can be placed before their glyphs
// are rastered: each is rastered when first painted or read, so showing a name costs only
// the cells that come into view.
class ChimeiStrip {
public:
    static constexpr int kWidth = 37;

    int width() const { return kWidth; }
    int height() const { return m_height; }
    void setHeight(int height) { m_height = qMax(0, height); }
    OleColor backColor() const { return m_backColor; }

    // Removes every dot; the strip shows `backColor` alone.
    void clear(OleColor backColor);
    // Adds the dots of a cell whose top-left dot is at (x, y), each a pixel, 2 pixels apart.
    // Dots outside the strip are not kept (it is only resized after a clear).
    void addDots(int32_t x, int32_t y, const ChimeiDotRows& rows, OleColor colour);

    // What gives the dots of a cell placed for later: its piece number, as given below.
    using CellSource = std::function<ChimeiDotRows(int32_t piece)>;
    // The source of the cells placed for later, until the next clear.
    void setCellSource(CellSource source);
    // Places a cell whose dots the source gives for `piece` when they are first needed, in
    // the order of the dots added, as addDots would have added them now.
    void addCellLater(int32_t x, int32_t y, int32_t piece, OleColor colour);

    // No dot lit (cells placed for later are rastered until one has a dot).
    bool isBlank() const;
    // The colour of the strip pixel at (x, y): a dot's colour, else the background.
    OleColor pixel(int x, int y) const;
    // The number of lit pixels in `area` (whole strip when null).
    int litCount(const QRect& area = {}) const;

    // Paints the strip's pixels from `origin` onward into `target` (one strip pixel per image
    // pixel, a 32-bit image); what lies outside the strip is left as it was.
    void render(QImage& target, QPoint origin) const;
    // The whole strip as an image of its size.
    QImage toImage() const;

private:
    // A cell placed for later has a piece until its dots are rastered.
    struct Cell {
        QPoint origin;
        OleColor colour;
        mutable ChimeiDotRows rows{};
        mutable int32_t piece = 0;
    };
    static constexpr int32_t kRastered = 0;

    static QRect cellRect(const Cell& cell);
    void append(const Cell& cell);
    // Visits, in the order they were added, the cells that may reach into `area`: a name's
    // cells come in top order, so a long one is searched rather than walked.
    template <typename Visit> void forEachCellIn(const QRect& area, Visit visit) const;
    static bool isOutside(int32_t x, int32_t y, int height);
    ChimeiDotRows keptDots(int32_t x, int32_t y, const ChimeiDotRows& rows) const;
    const ChimeiDotRows& dotsOf(const Cell& cell) const;

    int m_height = 0;
    OleColor m_backColor = 0;
    QList<Cell> m_cells;
    CellSource m_source;
    bool m_inTopOrder = true; // every cell's top at or below the one before
};

} // namespace fareboard
