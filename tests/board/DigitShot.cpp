// DigitShot: what a digit element shows, grabbed and counted by position.
#include "DigitShot.h"

#include "board/M_Degit.h"
#include "core/digits/DigitFace.h"

#include <QPixmap>

namespace fareboard::test {

// Counts over the full image height, with the positions taken as flush with the right edge;
// columns left of them are skipped.
QList<int> DigitShot::countPerPosition(const std::function<bool(QRgb)>& matches) const {
    QList<int> counts(positions, 0);
    const int left = image.width() - qRound(positions * positionWidth * ratio);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // At width 10 and ratio 1.5 a position spans 15 device pixels: offset 14 gives 0, 15
            // gives 1. Offset -3 also truncates to 0, hence the x >= left test below.
            const int position = int((x - left) / (positionWidth * ratio));
            if (x >= left && position < positions && matches(image.pixel(x, y))) {
                ++counts[position];
            }
        }
    }
    return counts;
}

DigitShot shoot(M_Degit& element) {
    const QPixmap pixmap = element.grab();
    return {pixmap.toImage().convertToFormat(QImage::Format_RGB32), pixmap.devicePixelRatio(),
            digitSizeClass(element.DegitSize()).positionWidth, element.Keta()};
}

} // namespace fareboard::test
