#pragma once

#include "core/platform/OleColor.h"

#include <array>

namespace fareboard {

// The ticket-number label colours of the simulated model, per backlight state: OFF, ON1, ON2.
// The model's defaults put them on the options, which keep them from then on.
inline constexpr std::array<OleColor, 3> kModelLabelColours{0x008000, 0x00C000, 0x00C000};

} // namespace fareboard
