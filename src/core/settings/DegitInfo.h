// DegitInfo: the digit settings of the fare cells, as the settings file keeps them.
#pragma once

#include "core/board/BoardLayout.h"

#include <array>
#include <cstdint>

namespace fareboard {

// The digit settings of one fare cell, as the settings file keeps them.
struct DegitInfo {
    int16_t Shift = 0;
    int16_t ZeroMode = 0;
    int16_t FillZero = 0;
    bool operator==(const DegitInfo&) const = default;
};

// Cells 1 ... 40, entry 0 for cell 1.
using DegitInfoTable = std::array<DegitInfo, BoardLayout::kCellCount>;

} // namespace fareboard
