// Shot: a picture or a grab read in the board's logical pixels.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

class QWidget;

namespace fareboard::test {

// A picture or a grab read in the board's logical pixels. It keeps its device pixels (twice
// as many each way on a screen of ratio 2); a logical rectangle covers ratio x ratio device
// pixels for each of its own, so a check reads every pixel the screen shows.
struct Shot {
    QImage image;
    qreal ratio = 1.0;

    explicit Shot(const QImage& picture);
    explicit Shot(QWidget& widget);

    QRect device(const QRect& logical) const;
    // The first device pixel of a logical pixel.
    QColor at(QPoint logical) const;
    // Calls visit(colour) for every device pixel of a logical area.
    template <typename Visit> void forEach(const QRect& logical, Visit visit) const {
        const QRect area = device(logical);
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                visit(image.pixelColor(x, y));
            }
        }
    }
};

// The brightest pixel of an area.
QColor brightest(const Shot& shot, const QRect& area);

// Whether any pixel of an area has the colour.
bool contains(const Shot& shot, const QRect& area, const QColor& colour);

// The largest change of lightness between two shots of the same ratio over an area, and the
// device pixel where it is.
struct Change {
    int lightness = 0;
    QPoint where;
};
Change largestChange(const Shot& before, const Shot& after, const QRect& logical);

} // namespace fareboard::test
