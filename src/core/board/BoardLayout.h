// BoardLayout: every position and size on the board window, one table for elements and print.
#pragma once

#include <QRect>
#include <QRegion>
#include <QSize>

#include <array>

namespace fareboard {

// Every position and size on the board window, in pixels of its client area. The printed
// windows and numbers of the panel pictures use the same table, so elements and print coincide.
namespace BoardLayout {

inline constexpr QSize kWindowSize{596, 244};
// The window's corners are cut round with an ellipse of this width and height.
inline constexpr int kCornerEllipse = 12;

inline constexpr int kCellCount = 40;
inline constexpr int kColumns = 8;
inline constexpr int kRows = kCellCount / kColumns;
inline constexpr QSize kCellSize{52, 20};
inline constexpr QSize kLabelSize{52, 16};

// The stop-name display.
inline constexpr QRect kChimeiCtl{32, 25, 38, 197};
// The hidden spare elements: Degit(0) and lblSeiriNum(0).
inline constexpr QRect kSpareDegit{140, 2, 52, 20};
inline constexpr QRect kSpareLabel{79, 3, 52, 16};
// The hidden clock: TimeDegit(0) hours, TimeDegit(1) minutes, two positions each.
inline constexpr std::array<QRect, 2> kTimeDegit{{{363, 2, 26, 20}, {390, 2, 26, 20}}};
inline constexpr int kTimeDegitKeta = 2;

// Fare cell n (1 ... 40) and the ticket-number label above it. A number outside 1 ... 40
// gives an empty rectangle.
QRect degitRect(int n);
QRect labelRect(int n);

// The window's shape: the rectangle of the given size with corners cut by an ellipse of
// cornerEllipse pixels (the board's own by default), as whole pixels.
QRegion roundedRegion(QSize size, int cornerEllipse = kCornerEllipse);

} // namespace BoardLayout

} // namespace fareboard
