// DigitLook: a digit element's colours, face and size, and its look until told otherwise.
#pragma once

#include "core/platform/OleColor.h"

#include <cstdint>

namespace fareboard {

// The three colours of a digit element, named at each call: any two passed the other way round
// would light the board wrongly without a word.
struct DigitColours {
    OleColor back = 0;
    OleColor unlit = 0;
    OleColor lit = 0;
};

// How a digit element looks: its colours, face and size.
struct DigitLook {
    OleColor backColour = 0;
    OleColor unlitColour = 0;
    OleColor litColour = 0;
    int16_t style = 0;
    int16_t size = 0;
    bool operator==(const DigitLook&) const = default;
};

// How a digit element looks until told otherwise; its stored properties default to the same.
inline constexpr DigitLook kDefaultDigitLook{0x808080, 0x969696, 0x72D2F8, 0, 0};

} // namespace fareboard
