// planRefresh: the cells, labels, stop name and ticket of a board refresh at a stop.
#include "core/rules/BoardRefresh.h"

#include "core/fares/DataIo.h"
#include "core/fares/FareRow.h"
#include "core/platform/Int16.h"
#include "core/ticket/TicketDateTime.h"

#include <algorithm>
#include <utility>

namespace fareboard {

namespace {

// A late-night fare of -1 stays -1: it marks what the unit shows as it is.
constexpr int16_t kKeptByLateNight = -1;

// Cell n (1 … 40) takes a value. Cell 0 is the board's hidden spare, where a list without a
// selection puts its number: nothing shows it. Any other raises SubscriptOutOfRange (9).
void put(CellValues& cells, int n, DegitValue value) {
    if (n == 0) {
        return;
    }
    if (n < 1 || n > BoardLayout::kCellCount) {
        throw AppError(ErrorNumber::SubscriptOutOfRange);
    }
    cells[size_t(n - 1)] = std::move(value);
}

void writeFares(CellValues& cells, const RouteStop& stop, bool lateNight) {
    for (int n = std::max<int>(1, stop.startSection); n <= BoardLayout::kCellCount; ++n) {
        int16_t value = fareColumn(stop.fares, n);
        if (lateNight && value != kKeptByLateNight) {
            value = int16::mul(value, 2);
        }
        put(cells, n, value);
    }
}

// Each chosen information number replaces the fare of its cell, in this order.
void writeInformationNumbers(CellValues& cells, const RouteStop& stop,
                             const RefreshOptions& options) {
    if (options.stopOrder.shown) {
        put(cells, options.stopOrder.cell, options.countFromZero ? stop.row - 1 : int(stop.row));
    }
    if (options.ticketNumber.shown) {
        put(cells, options.ticketNumber.cell, stop.fares.TicketNo);
    }
    if (options.routeNumber.shown) {
        put(cells, options.routeNumber.cell, DegitValue(stop.routeNo));
    }
    if (options.dataColumn.shown) {
        put(cells, options.dataColumn.cell, fareColumn(stop.fares, options.dataColumnNumber));
    }
}

} // namespace

int16_t fareColumn(const FareRow& row, int n) {
    if (n < 1 || n > kFareColumns) {
        throw AppError(ErrorNumber::SubscriptOutOfRange);
    }
    return row.Cols[size_t(n - 1)];
}

std::optional<SoundSlot> stepSound(const FareRow& row, bool always, int column) {
    if (always) {
        return SoundSlot::Step;
    }
    const int16_t value = fareColumn(row, column);
    if (value < 1 || value > 3) {
        return std::nullopt;
    }
    return slotForValue(SoundSlot::StepColumn, value);
}

QString ticketDate(const RefreshOptions& options, const QDateTime& now) {
    switch (options.dateMode) {
    case TicketDateMode::DrawingDay:
        return ticketDateText(now.date());
    case TicketDateMode::RouteSettingDay:
        return options.heldDate;
    case TicketDateMode::Fixed:
        break;
    }
    return options.fixedDate;
}

BoardRefresh planRefresh(const RouteStop& stop, const RefreshOptions& options,
                         const QDateTime& now) {
    BoardRefresh refresh;
    try {
        writeFares(refresh.cells, stop, options.lateNight);
        writeInformationNumbers(refresh.cells, stop, options);
    } catch (const AppError& error) {
        refresh.failure = error;
        return refresh;
    }
    if (options.ticketPreview) {
        refresh.ticket =
            TicketValues{stop.fares.StopName,        ticketDate(options, now),
                         ticketTimeText(now.time()), DataIo::RouteFileNo(stop.routeNo).toInt(),
                         stop.fares.TicketNo,        stop.row,
                         options.operatorIndex};
    }
    return refresh;
}

} // namespace fareboard
