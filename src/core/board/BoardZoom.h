// BoardZoom: the whole sizes the board is drawn at, and the largest one a screen can hold.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace fareboard {

// The board is drawn at a whole multiple of its own size, so that every pixel of its layout
// becomes a square of whole pixels and nothing is resampled.
namespace BoardZoom {

inline constexpr int kMin = 1;
inline constexpr int kMax = 4;

// A zoom brought within kMin ... kMax.
int bounded(int zoom);
// The largest whole zoom at which the board fits into an area (at least 1, even when the
// area is smaller than the board).
int fitting(QSize area);
// A rectangle or size of the board's layout at a zoom.
QRect scaled(const QRect& rect, int zoom);
QSize scaled(QSize size, int zoom);
// Where the board at a zoom lies when centred in an area, on whole pixels.
QPoint centredIn(QSize area, int zoom);

} // namespace BoardZoom

} // namespace fareboard
