// CtrlDataInfo: the control panel's record of the settings file.
#pragma once

#include <cstdint>

namespace fareboard {

// The control panel's part of the settings file, in the record's order.
struct CtrlDataInfo {
    int16_t EntryMode = 0;       // the entry frame that lies behind: 0 keypad in front, 1 lists
    int32_t ScrollSpeed = 1;     // HScroll1(0)
    int32_t ScrollInterval = 0;  // HScroll1(1)
    int16_t LateNight = 0;       // Check2, 0 or 1
    int16_t PreviewUnfolded = 0; // Check4, 0 or 1
    int32_t Left = 0;            // the panel window's left edge, twips
    int32_t Top = 0;             // its top edge, twips

    bool operator==(const CtrlDataInfo&) const = default;
};

} // namespace fareboard
