// FareRow: one stop of a route as the fare data file gives it, and the table's bounds.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace fareboard {

constexpr int kFareRows = 301; // rows the fare table holds

// The data columns of one stop in the fare data: columns 1 to 40 are the fares the board's
// cells show; the others carry what a route adds, such as the column that picks a step sound.
inline constexpr int kFareColumns = 150;

// One stop of a route, as the fare data file gives it.
struct FareRow {
    QString StopName;
    int16_t TicketNo = 0;
    std::array<int16_t, kFareColumns> Cols{}; // Cols[n - 1] holds column n

    bool operator==(const FareRow&) const = default;
};

} // namespace fareboard
