// 16-bit signed arithmetic as the board does it: overflow is an error, never a wrap.
#pragma once

#include "core/platform/AppError.h"

#include <cstdint>
#include <limits>

namespace fareboard::int16 {

// Arithmetic on 16-bit signed values as the board does it: a result outside −32768 … 32767 is an
// overflow error (6) raised to the caller, never a wrapped value.

constexpr bool fits(long long value) {
    return value >= std::numeric_limits<int16_t>::min() &&
           value <= std::numeric_limits<int16_t>::max();
}

// The value as a 16-bit signed number; raises Overflow when it does not fit.
constexpr int16_t checked(long long value) {
    if (!fits(value)) {
        throw AppError(ErrorNumber::Overflow);
    }
    return static_cast<int16_t>(value);
}

constexpr int16_t add(int16_t a, int16_t b) {
    return checked(static_cast<long long>(a) + b);
}
constexpr int16_t sub(int16_t a, int16_t b) {
    return checked(static_cast<long long>(a) - b);
}
constexpr int16_t mul(int16_t a, int16_t b) {
    return checked(static_cast<long long>(a) * b);
}

} // namespace fareboard::int16
