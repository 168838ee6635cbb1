// ChimeiStrip: the dot strip's dots drawn and painted.
#include "core/stopname/ChimeiStrip.h"

#include <algorithm>
#include <utility>

namespace fareboard {

namespace {

// A cell's dots span 31 pixels: 16 dots, 2 apart.
constexpr int kCellSpan = (kChimeiDotsPerCell - 1) * kChimeiDotPitch + 1;

// QColor::rgb() sets alpha to 255, as QImage::pixel() does for Format_RGB32, so litCount can
// compare whole values.
QRgb toRgb(OleColor colour) {
    return toQColor(colour).rgb();
}

// Bit i of row j is the dot at column i. The inner loop ends once no higher bit is left, so an
// empty row costs one test: row 0b101 at origin (10, 20) visits (10, 20) and (14, 20).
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

// Cells come in the order they were added, which lets later ones paint over earlier ones. The area
// only narrows the search by height, and only while the tops are in order, so visitors must still
// test the cell's rectangle themselves.
template <typename Visit> void ChimeiStrip::forEachCellIn(const QRect& area, Visit visit) const {
    auto first = m_cells.cbegin();
    auto last = m_cells.cend();
    if (m_inTopOrder) {
        // A cell reaches into the area when its top is above the area's bottom and no more
        // than a span above its top.
        first =
            std::lower_bound(first, last, qint64(area.top()) - kCellSpan + 1,
                             [](const Cell& cell, qint64 top) { return cell.origin.y() < top; });
        // The bottom row belongs to the area, so a cell whose top equals it is kept. For the
        // single row 100 the tops 70 to 100 remain.
        last = std::upper_bound(first, last, area.bottom(), [](int bottom, const Cell& cell) {
            return bottom < cell.origin.y();
        });
    }
    std::for_each(first, last, visit);
}

// The cell source goes too: it must be set again before cells added by addCellLater are first
// read.
void ChimeiStrip::clear(OleColor backColor) {
    m_backColor = backColor;
    m_cells.clear();
    m_source = nullptr;
    m_inTopOrder = true;
}

void ChimeiStrip::append(const Cell& cell) {
    // Once a cell is added above its predecessor this stays false until clear, and lookups walk
    // the whole list. Equal tops still count as ordered.
    m_inTopOrder =
        m_inTopOrder && (m_cells.isEmpty() || m_cells.last().origin.y() <= cell.origin.y());
    m_cells.append(cell);
}

// Far outside the strip (also beyond what a QPoint holds without overflow): nothing shows.
bool ChimeiStrip::isOutside(int32_t x, int32_t y, int height) {
    const qint64 span = kCellSpan;
    // At x = -31 the last dot column falls on -1 and the cell is outside; at -30 it falls on 0 and
    // still shows.
    return qint64(x) + span <= 0 || x >= kWidth || qint64(y) + span <= 0 || y >= height;
}

// The dots of a cell at (x, y) that fall on the strip.
// A point's x and y.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
ChimeiDotRows ChimeiStrip::keptDots(int32_t x, int32_t y, const ChimeiDotRows& rows) const {
    // Callers rule out far-off cells with isOutside first, which keeps the int sums below from
    // overflowing. Kept dots stay at their own bits, so the cell's origin remains valid.
    ChimeiDotRows kept{};
    forEachDot(rows, {0, 0}, [&](int i, int j) {
        const int px = x + i;
        const int py = y + j;
        if (px >= 0 && px < kWidth && py >= 0 && py < m_height) {
            kept[size_t(j / kChimeiDotPitch)] |= uint16_t(1u << (i / kChimeiDotPitch));
        }
    });
    return kept;
}

void ChimeiStrip::addDots(int32_t x, int32_t y, const ChimeiDotRows& rows, OleColor colour) {
    if (isOutside(x, y, m_height)) {
        return;
    }
    const ChimeiDotRows kept = keptDots(x, y, rows);
    if (kept != ChimeiDotRows{}) {
        append({QPoint(x, y), colour, kept, kRastered});
    }
}

void ChimeiStrip::setCellSource(CellSource source) {
    m_source = std::move(source);
}

void ChimeiStrip::addCellLater(int32_t x, int32_t y, int32_t piece, OleColor colour) {
    // kRastered marks a cell whose dots are already there, so it cannot serve as a piece number.
    if (!isOutside(x, y, m_height) && piece != kRastered) {
        append({QPoint(x, y), colour, ChimeiDotRows{}, piece});
    }
}

const ChimeiDotRows& ChimeiStrip::dotsOf(const Cell& cell) const {
    if (cell.piece != kRastered) {
        // The mark is set before the source is asked, so each cell is rastered at most once; read
        // without a source, it stays blank for good. This writes to the cell even from const
        // methods.
        const int32_t piece = std::exchange(cell.piece, kRastered);
        if (m_source) {
            cell.rows = keptDots(cell.origin.x(), cell.origin.y(), m_source(piece));
        }
    }
    return cell.rows;
}

// Looks at dots, not colours: a dot in the background colour makes the strip not blank, though
// litCount ignores it. Pending cells are rastered until the first dot is found.
bool ChimeiStrip::isBlank() const {
    return std::all_of(m_cells.cbegin(), m_cells.cend(),
                       [this](const Cell& cell) { return dotsOf(cell) == ChimeiDotRows{}; });
}

OleColor ChimeiStrip::pixel(int x, int y) const {
    OleColor colour = m_backColor;
    // Later dots are drawn over earlier ones.
    forEachCellIn(QRect(x, y, 1, 1), [&](const Cell& cell) {
        if (!cellRect(cell).contains(x, y)) {
            return;
        }
        const int i = x - cell.origin.x();
        const int j = y - cell.origin.y();
        // Dots sit at even offsets only: offset (6, 4) reads bit 3 of row 2. The parity tests come
        // first, so a gap between dots does not raster a pending cell.
        if (i % kChimeiDotPitch == 0 && j % kChimeiDotPitch == 0 &&
            (dotsOf(cell)[size_t(j / kChimeiDotPitch)] >> (i / kChimeiDotPitch)) & 1u) {
            colour = cell.colour;
        }
    });
    return colour;
}

int ChimeiStrip::litCount(const QRect& area) const {
    const QImage image = toImage();
    // A null area stands for the whole strip.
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

// The origin is the strip point shown at the target's top-left pixel, so a target can show just a
// part. Its pixels beyond the strip are left as they were.
void ChimeiStrip::render(QImage& target, QPoint origin) const {
    const QRect area = QRect(origin, target.size()) & QRect(0, 0, kWidth, m_height);
    // Pixels are written directly as 32-bit QRgb values, so other depths are refused.
    if (area.isEmpty() || target.depth() != 32) {
        return;
    }
    const QRgb back = toRgb(m_backColor);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(target.scanLine(y - origin.y()));
        std::fill(line + area.left() - origin.x(), line + area.right() - origin.x() + 1, back);
    }
    forEachCellIn(area, [&](const Cell& cell) {
        if (!cellRect(cell).intersects(area)) {
            return;
        }
        const QRgb colour = toRgb(cell.colour);
        forEachDot(dotsOf(cell), cell.origin, [&](int x, int y) {
            // A cell may overlap the area only partly; without this test its other dots would be
            // written outside the target's rows.
            if (area.contains(x, y)) {
                reinterpret_cast<QRgb*>(target.scanLine(y - origin.y()))[x - origin.x()] = colour;
            }
        });
    });
}

QImage ChimeiStrip::toImage() const {
    // A new QImage has uninitialised pixels; render from (0, 0) fills them all with the background
    // first.
    QImage image(kWidth, m_height, QImage::Format_RGB32);
    render(image, {0, 0});
    return image;
}

} // namespace fareboard
