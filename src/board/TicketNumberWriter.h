// TicketNumberWriter: what writes the ticket-number labels' captions.
#pragma once

#include <cstdint>

namespace fareboard {

// What writes the ticket-number labels' captions, as applying the options asks: the model's
// SeirikenNumSet.
class TicketNumberWriter {
public:
    virtual ~TicketNumberWriter() = default;
    // A format (Combo2's position) and a pad (Check2's state, non-zero for two digits).
    virtual void SeirikenNumSet(int16_t format, int16_t pad) = 0;
};

} // namespace fareboard
