// PlgInfo: what a ticket plug-in can print, as QN4_GetPlgInfo reports it.
#pragma once

#include <cstdint>

namespace fareboard {

// What a ticket plug-in can print, as QN4_GetPlgInfo reports it: fourteen 32-bit fields, 56
// bytes, all zero until a plug-in fills them.
struct PlgInfo {
    int32_t FormatVersion = 0; // the plug-in's format version; the options do not read it
    int32_t PrevWidth = 0;     // the ticket picture, in pixels
    int32_t PrevHeight = 0;
    int32_t CanDate = 0; // 1: prints the date
    int32_t CanTime = 0;
    int32_t CanRouteNo = 0;
    int32_t CanStopName = 0;
    int32_t CanBarcode = 0;
    int32_t BarcodeCount = 0;
    int32_t RouteMax = 0;      // routes 1 … RouteMax are encoded
    int32_t BarcodeScheme = 0; // 1: serial numbering; 2: route number plus direction flag
    int32_t StopFrom = 0;      // the ticket numbers encoded: StopFrom … StopTo
    int32_t StopTo = 0;
    int32_t CorpSwitch = 0; // the number of operator names offered; 0: none

    bool operator==(const PlgInfo&) const = default;
};
static_assert(sizeof(PlgInfo) == 56);

} // namespace fareboard
