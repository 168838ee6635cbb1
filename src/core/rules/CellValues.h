#pragma once

#include "core/board/BoardLayout.h"
#include "core/digits/DegitValue.h"

#include <array>
#include <optional>

namespace fareboard {

// A value for each fare cell that is to show one (entry 0 for cell 1); a cell without one
// keeps what it shows.
using CellValues = std::array<std::optional<DegitValue>, BoardLayout::kCellCount>;

} // namespace fareboard
