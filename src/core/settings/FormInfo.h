// FormInfo: the board window's place in the settings file, in twips.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace fareboard {

// Window positions are kept in twips of the screen: 15 twips to the logical pixel.
inline constexpr int kTwipsPerPixel = 15;

inline int32_t twipsFromPixels(int pixels) {
    const int64_t twips = int64_t(pixels) * kTwipsPerPixel;
    return int32_t(std::clamp<int64_t>(twips, INT32_MIN, INT32_MAX));
}

// The nearest pixel (halves away from zero); every 32-bit twips value has one.
inline int pixelsFromTwips(int32_t twips) {
    return int(std::lround(double(twips) / kTwipsPerPixel));
}

// The board window's part of the settings file: where its top-left corner is, in twips.
struct FormInfo {
    int32_t Left = 0;
    int32_t Top = 0;
    bool operator==(const FormInfo&) const = default;
};

} // namespace fareboard
