// BoardZoom: bounding a zoom, the zoom that fits an area, and the layout at a zoom.
#include "core/board/BoardZoom.h"

#include "core/board/BoardLayout.h"

#include <algorithm>

namespace fareboard::BoardZoom {

int bounded(int zoom) {
    return std::clamp(zoom, kMin, kMax);
}

int fitting(QSize area) {
    const QSize board = BoardLayout::kWindowSize;
    return std::max(1, std::min(area.width() / board.width(), area.height() / board.height()));
}

QRect scaled(const QRect& rect, int zoom) {
    return {rect.topLeft() * zoom, rect.size() * zoom};
}

QSize scaled(QSize size, int zoom) {
    return size * zoom;
}

QPoint centredIn(QSize area, int zoom) {
    const QSize board = scaled(BoardLayout::kWindowSize, zoom);
    return {std::max(0, (area.width() - board.width()) / 2),
            std::max(0, (area.height() - board.height()) / 2)};
}

} // namespace fareboard::BoardZoom
