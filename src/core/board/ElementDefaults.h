#pragma once

#include "core/digits/DigitLook.h"
#include "core/platform/OleColor.h"

namespace fareboard {

// What the display elements look like until told otherwise; their stored properties default
// to the same.
inline constexpr DigitLook kDefaultDigitLook{0x808080, 0x969696, 0x72D2F8, 0, 0};
inline constexpr OleColor kDefaultChimeiBackColor = 0x808080;
inline constexpr OleColor kDefaultChimeiForeColor = 0x00BEFF;

} // namespace fareboard
