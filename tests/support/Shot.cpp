// Shot: grabs read in logical pixels, and their comparisons.
#include "support/Shot.h"

#include <QPixmap>
#include <QWidget>

#include <cstdlib>

namespace fareboard::test {

namespace {

int lightness(QRgb pixel) {
    return QColor(pixel).lightness();
}

} // namespace

// RGB32 has no alpha, so every pixel reads as opaque and compares equal to a plain opaque colour.
Shot::Shot(const QImage& picture)
    : image(picture.convertToFormat(QImage::Format_RGB32)), ratio(picture.devicePixelRatio()) {}

Shot::Shot(QWidget& widget) : Shot(widget.grab().toImage()) {}

QRect Shot::device(const QRect& logical) const {
    // At ratio 2, a 5 x 6 rectangle at (3, 4) becomes 10 x 12 at (6, 8). A fractional ratio rounds
    // outwards: at 1.5 the pixel (1, 1) covers 1.5 to 3 and becomes 2 x 2 at (1, 1), sharing
    // device pixels with its neighbours.
    return QRectF(QPointF(logical.topLeft()) * ratio, QSizeF(logical.size()) * ratio)
        .toAlignedRect();
}

QColor Shot::at(QPoint logical) const {
    return image.pixelColor(device(QRect(logical, QSize(1, 1))).topLeft());
}

QColor brightest(const Shot& shot, const QRect& area) {
    // Black is also the answer for an empty area.
    QColor best(Qt::black);
    shot.forEach(area, [&](const QColor& colour) {
        if (colour.lightness() > best.lightness()) {
            best = colour;
        }
    });
    return best;
}

bool contains(const Shot& shot, const QRect& area, const QColor& colour) {
    bool found = false;
    shot.forEach(area, [&](const QColor& pixel) { found = found || pixel == colour; });
    return found;
}

Change largestChange(const Shot& before, const Shot& after, const QRect& logical) {
    Change largest;
    if (before.ratio != after.ratio) {
        // Lightness runs from 0 to 255, so 256 is more than a real difference can be.
        return {256, QPoint()}; // one face at two ratios: never the same pixels
    }
    const QRect area = before.device(logical);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const int change =
                std::abs(lightness(after.image.pixel(x, y)) - lightness(before.image.pixel(x, y)));
            // Strictly greater: the first of equal changes is kept, and equal pictures give 0 with
            // a null point.
            if (change > largest.lightness) {
                largest = {change, QPoint(x, y)};
            }
        }
    }
    return largest;
}

} // namespace fareboard::test
