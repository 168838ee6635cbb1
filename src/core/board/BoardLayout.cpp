// BoardLayout: the positions of the cells, labels and stop-name display on the board.
#include "core/board/BoardLayout.h"

#include <algorithm>
#include <cmath>

namespace fareboard::BoardLayout {

namespace {

// Cell n lies in row (n - 1) / 8 and column (n - 1) % 8; its label lies above it. The label
// columns differ a little from row to row, as in the unit's own layout.
constexpr std::array<int, kColumns> kDegitLeft{129, 185, 242, 298, 355, 411, 467, 524};
constexpr std::array<int, kRows> kDegitTop{47, 86, 124, 163, 202};
constexpr std::array<std::array<int, kColumns>, kRows> kLabelLeft{{
    {129, 186, 240, 297, 355, 411, 467, 524},
    {129, 184, 240, 297, 354, 409, 465, 522},
    {129, 185, 240, 297, 355, 411, 467, 524},
    {129, 185, 241, 297, 355, 411, 467, 524},
    {129, 185, 241, 297, 355, 411, 467, 524},
}};
constexpr std::array<int, kRows> kLabelTop{30, 67, 106, 145, 184};

bool isCell(int n) {
    return n >= 1 && n <= kCellCount;
}

} // namespace

QRect degitRect(int n) {
    if (!isCell(n)) {
        return {};
    }
    const int row = (n - 1) / kColumns;
    const int column = (n - 1) % kColumns;
    return {QPoint(kDegitLeft[column], kDegitTop[row]), kCellSize};
}

QRect labelRect(int n) {
    if (!isCell(n)) {
        return {};
    }
    const int row = (n - 1) / kColumns;
    const int column = (n - 1) % kColumns;
    return {QPoint(kLabelLeft[row][column], kLabelTop[row]), kLabelSize};
}

QRegion roundedRegion(QSize size, int cornerEllipse) {
    const int width = size.width();
    const int height = size.height();
    if (width <= 0 || height <= 0) {
        return {};
    }
    // A pixel row belongs to the shape from the first pixel whose centre lies inside the
    // corner ellipse; rows away from the corners are whole.
    const double radius = std::min({cornerEllipse, width, height}) / 2.0;
    QRegion region;
    for (int y = 0; y < height; ++y) {
        const double centreY = y + 0.5;
        const double fromEdge = std::min(centreY, height - centreY);
        int inset = 0;
        if (fromEdge < radius) {
            const double dy = radius - fromEdge;
            const double dx = radius * std::sqrt(1.0 - (dy * dy) / (radius * radius));
            inset = int(std::ceil(radius - dx - 0.5));
        }
        if (width - 2 * inset > 0) {
            region += QRect(inset, y, width - 2 * inset, 1);
        }
    }
    return region;
}

} // namespace fareboard::BoardLayout
