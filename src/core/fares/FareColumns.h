#pragma once

namespace fareboard {

// The data columns of one stop in the fare data: columns 1 to 40 are the fares the board's
// cells show; the others carry what a route adds, such as the column that picks a step sound.
inline constexpr int kFareColumns = 150;

} // namespace fareboard
