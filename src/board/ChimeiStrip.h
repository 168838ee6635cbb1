#pragma once

#include "platform/OleColor.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>

#include <array>
#include <cstdint>

namespace fareboard {

// The lit dots of one cell: bit i of row j is the dot in column i, row j.
using ChimeiDotRows = std::array<uint16_t, 16>;
inline constexpr int kChimeiDotsPerCell = 16;
inline constexpr int kChimeiDotPitch = 2;

// The dot strip: a background colour and the dots drawn on it, each keeping the colour it was
// drawn in. Dots are only added; clearing removes them all. A strip can be as tall as the
// longest name a file may hold, so it keeps the cells drawn on it rather than a bitmap, and
// paints only the part asked for.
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

    bool isBlank() const { return m_cells.isEmpty(); }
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
    struct Cell {
        QPoint origin;
        ChimeiDotRows rows;
        OleColor colour;
    };
    static QRect cellRect(const Cell& cell);

    int m_height = 0;
    OleColor m_backColor = 0;
    QList<Cell> m_cells;
};

} // namespace fareboard
