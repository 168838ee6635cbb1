// A digit element's text: its formatting settings and the unlit and lit layers of a redraw.
#pragma once

#include "core/digits/DegitValue.h"

#include <QString>

#include <cstdint>

namespace fareboard {

// The formatting settings of a digit element, as stored (possibly out of the setters' ranges).
struct DigitSettings {
    int16_t keta = 4;
    int16_t zeroMode = 0;
    int16_t fillZero = 0;
    int16_t shift = 0;
};

// What one redraw paints over the background: the unlit layer from the first position, and the
// lit text ending at the last position.
struct DigitLayers {
    QString unlit;            // keta characters "8"
    QString lit;              // the last keta characters of the formatted text (blanks as spaces)
    int firstLitPosition = 0; // position (from 0) of lit's first character
    bool operator==(const DigitLayers&) const = default;
};

// The value after the zero-mode rule (0: hide 0 and blank, 1: show them as 0, 2: -1 as 0 and
// hide 0, 3: -1, 0 and blank as 0; any other mode changes nothing).
DegitValue applyZeroMode(const DegitValue& value, int16_t zeroMode);

// The full formatted text: zero mode, zero fill to fillZero digits (numbers only; a negative
// fillZero fills nothing; a fraction is rounded half away from zero), then shift spaces.
QString formatDigitText(const DegitValue& value, const DigitSettings& settings);

// The two layers for a value. A keta of 0 or less (possible only from persisted values) has
// no positions and draws nothing.
DigitLayers digitLayers(const DegitValue& value, const DigitSettings& settings);

} // namespace fareboard
