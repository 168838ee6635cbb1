// DigitShot: a digit element grabbed as the screen has it.
#pragma once

#include <QImage>
#include <QList>

#include <functional>

namespace fareboard {
class M_Degit;
}

namespace fareboard::test {

// What an element shows, grabbed as the screen has it (device pixels at the screen's ratio).
struct DigitShot {
    QImage image;
    qreal ratio = 1.0;     // device pixels per logical pixel
    int positionWidth = 0; // logical pixels
    int positions = 0;

    // Pixels matching the predicate in each position's columns, from the first position.
    QList<int> countPerPosition(const std::function<bool(QRgb)>& matches) const;
};
DigitShot shoot(M_Degit& element);

} // namespace fareboard::test
