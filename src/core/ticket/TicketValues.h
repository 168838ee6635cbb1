// The values of one numbered ticket, from the board refresh that decides them to the painter.
#pragma once

#include <QString>

#include <cstdint>

namespace fareboard {

// What the ticket issued at a stop carries. The board refresh decides it, the panel's preview
// hands it to the plug-in's drawing, and the painter prints from it.
struct TicketValues {
    QString stopName;
    QString date; // "03-15-2008", or a fixed date as the options show it ("2008/03/15")
    QString time; // "09:05:30"
    int32_t routeNo = 0;
    int16_t ticketNo = 0;
    int16_t row = 0;            // the stop's row of the fare table, from 1
    int16_t operatorIndex = -1; // the position in the panel's operator list, -1 for none
    bool operator==(const TicketValues&) const = default;
};

} // namespace fareboard
