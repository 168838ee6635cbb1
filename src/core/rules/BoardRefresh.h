// BoardRefresh: what a board refresh shows, decided from the stop, the options and the time.
#pragma once

#include "core/board/BoardLayout.h"
#include "core/digits/DegitValue.h"
#include "core/fares/FareRow.h"
#include "core/platform/AppError.h"
#include "core/settings/OptionNames.h"
#include "core/ticket/TicketValues.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace fareboard {

// A value for each fare cell that is to show one (entry 0 for cell 1); a cell without one
// keeps what it shows.
using CellValues = std::array<std::optional<DegitValue>, BoardLayout::kCellCount>;

// What a board refresh needs of the options and the panel, read once as it begins.
struct RefreshOptions {
    // An information number: whether it is shown, and in which cell (1 … 40).
    struct Shown {
        bool shown = false;
        int cell = 1;
    };

    bool lateNight = false;
    Shown stopOrder;
    bool countFromZero = false;
    Shown ticketNumber;
    Shown routeNumber;
    Shown dataColumn;
    int dataColumnNumber = 1; // 1 … 150
    bool ticketPreview = false;
    TicketDateMode dateMode = TicketDateMode::DrawingDay;
    QString fixedDate;
    QString heldDate;           // the date held at the route setting
    int16_t operatorIndex = -1; // the position in the panel's operator list, -1 for none
};

// Where the route stands: what the panel keyed and the fare data loaded.
struct RouteStop {
    const FareRow& fares;
    int16_t row = 1; // the fare table's row, from 1
    int16_t startSection = 1;
    QString routeNo;
};

// What a refresh puts on the board.
struct BoardRefresh {
    CellValues cells;
    // The ticket to draw when the preview is on; the preview is cleared either way.
    std::optional<TicketValues> ticket;
    // What stopped the refresh (a late-night fare beyond 16 bits, a column that does not
    // exist): the cells before it are to be shown, nothing after, and the failure reported.
    std::optional<AppError> failure;
};

// The refresh of a stop: the fares from the starting section on (doubled at late night,
// 16 bits, -1 kept), then each information number over its cell, then the ticket's values
// with the date the options choose.
BoardRefresh planRefresh(const RouteStop& stop, const RefreshOptions& options,
                         const QDateTime& now);

// The date a ticket carries at a moment, in the mode the options choose.
QString ticketDate(const RefreshOptions& options, const QDateTime& now);

// Column n (1 … 150) of a row; any other raises AppError 9.
int16_t fareColumn(const FareRow& row, int n);

// The sound of a step to a row: always the one slot, or the slot the chosen column of the row
// names by its value 1, 2 or 3 (column is 1 … 150); none for any other value.
std::optional<SoundSlot> stepSound(const FareRow& row, bool always, int column);

} // namespace fareboard
