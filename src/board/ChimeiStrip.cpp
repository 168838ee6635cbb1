/*
 * Keeps the strip as a list of cells, each a 16 by 16 bit pattern with its place and colour, and
 * works out pixels only when asked. Adding a cell clips its dots to the height set at that moment,
 * so the height must be set first. Painting and single-pixel lookup walk the list in the order
 * added, so a later dot covers an earlier one.
 */
#include "board/ChimeiStrip.h"

#include <algorithm>

namespace fareboard {

namespace {

// A cell's dots span 31 pixels: 16 dots, 2 apart.
constexpr int kCellSpan = (kChimeiDotsPerCell - 1) * kChimeiDotPitch + 1;

QRgb toRgb(OleColor colour) {
    return toQColor(colour).rgb();
}

// Stops a row once no set bits remain above i: row 0x0005 visits x offsets 0 and 4, then ends.
template <typename Visit> void forEachDot(const ChimeiDotRows& rows, QPoint origin, Visit visit) {
    for (int j = 0; j < kChimeiDotsPerCell; ++j) {
        const uint16_t row = rows[size_t(j)];
        for (int i = 0; row >> i; ++i) {
            if (row & (1u << i)) {
                visit(origin.x() + kChimeiDotPitch * i, origin.y() + kChimeiDotPitch * j);
            }
        }
    }
}

} // namespace

QRect ChimeiStrip::cellRect(const Cell& cell) {
    return {cell.origin, QSize(kCellSpan, kCellSpan)};
}

void ChimeiStrip::clear(OleColor backColor) {
    m_backColor = backColor;
    m_cells.clear();
}

void ChimeiStrip::addDots(int32_t x, int32_t y, const ChimeiDotRows& rows, OleColor colour) {
    // Far outside the strip (also beyond what a QPoint holds without overflow): nothing shows.
    const qint64 span = kCellSpan;
    // The sums are 64-bit so extreme coordinates cannot overflow. At x = -31 the cell is dropped;
    // at x = -30 its last column still lands on pixel 0.
    if (qint64(x) + span <= 0 || x >= kWidth || qint64(y) + span <= 0 || y >= m_height) {
        return;
    }
    ChimeiDotRows kept{};
    forEachDot(rows, {0, 0}, [&](int i, int j) {
        const int px = x + i;
        const int py = y + j;
        if (px >= 0 && px < kWidth && py >= 0 && py < m_height) {
            // Turns the pixel offset back into a bit. With x = 30, columns 0 to 3 fall on pixels
            // 30 to 36, so a full row keeps 0x000F.
            kept[size_t(j / kChimeiDotPitch)] |= uint16_t(1u << (i / kChimeiDotPitch));
        }
    });
    // A cell left without dots is not stored, so isBlank() stays true.
    if (kept != ChimeiDotRows{}) {
        m_cells.append({QPoint(x, y), kept, colour});
    }
}

OleColor ChimeiStrip::pixel(int x, int y) const {
    OleColor colour = m_backColor;
    // Later dots are drawn over earlier ones.
    for (const Cell& cell : m_cells) {
        if (!cellRect(cell).contains(x, y)) {
            continue;
        }
        const int i = x - cell.origin.x();
        const int j = y - cell.origin.y();
        if (i % kChimeiDotPitch == 0 && j % kChimeiDotPitch == 0 &&
            (cell.rows[size_t(j / kChimeiDotPitch)] >> (i / kChimeiDotPitch)) & 1u) {
            colour = cell.colour;
        }
    }
    return colour;
}

// Counts painted pixels, so overlapping dots count once and dots in the background colour not at
// all.
int ChimeiStrip::litCount(const QRect& area) const {
    const QImage image = toImage();
    const QRect inside = area.isNull() ? image.rect() : area & image.rect();
    const QRgb back = toRgb(m_backColor);
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            count += image.pixel(x, y) != back ? 1 : 0;
        }
    }
    return count;
}

void ChimeiStrip::render(QImage& target, QPoint origin) const {
    // The area is in strip pixels; subtracting origin gives the target's own.
    const QRect area = QRect(origin, target.size()) & QRect(0, 0, kWidth, m_height);
    if (area.isEmpty() || target.depth() != 32) {
        return;
    }
    const QRgb back = toRgb(m_backColor);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(target.scanLine(y - origin.y()));
        // QRect::right() is inclusive, hence the + 1.
        std::fill(line + area.left() - origin.x(), line + area.right() - origin.x() + 1, back);
    }
    for (const Cell& cell : m_cells) {
        if (!cellRect(cell).intersects(area)) {
            continue;
        }
        const QRgb colour = toRgb(cell.colour);
        forEachDot(cell.rows, cell.origin, [&](int x, int y) {
            if (area.contains(x, y)) {
                reinterpret_cast<QRgb*>(target.scanLine(y - origin.y()))[x - origin.x()] = colour;
            }
        });
    }
}

QImage ChimeiStrip::toImage() const {
    QImage image(kWidth, m_height, QImage::Format_RGB32);
    render(image, {0, 0});
    return image;
}

} // namespace fareboard
