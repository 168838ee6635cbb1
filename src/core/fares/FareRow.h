#pragma once

#include "core/fares/FareColumns.h"

#include <QString>

#include <array>
#include <cstdint>

namespace fareboard {

constexpr int kFareRows = 301; // rows the fare table holds

// One stop of a route, as the fare data file gives it.
struct FareRow {
    QString StopName;
    int16_t TicketNo = 0;
    std::array<int16_t, kFareColumns> Cols{}; // Cols[n - 1] holds column n

    bool operator==(const FareRow&) const = default;
};

} // namespace fareboard
