// TripFares: the fares of a trip's rides, as the board's table holds them.
#pragma once

#include "FareRules.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace fareboard::hy3 {

// The prices of every ride along a run of stops, from each stop to each one after it, as the
// feed's rules give them. Rides of the same prices share one entry, so two stops compare by
// number.
class RidePrices {
public:
    // The rides along stops in these fare zones on `route`; with no rules, none is priced.
    RidePrices(const FareRules* rules, const QString& route, const std::vector<QString>& zones);

    size_t stops() const { return m_stops; }
    bool anyPriced() const { return m_anyPriced; }
    // The prices from stop `from` to a later stop `to` (indexes into the run).
    const Prices& of(size_t from, size_t to) const { return m_sets[entry(from, to)]; }
    // Whether the rides from `a` and from `b` to `to` are priced, and alike: a ride without
    // a price is like no other, since nothing says what it costs.
    bool pricedAlike(size_t a, size_t b, size_t to) const {
        const uint32_t fromA = entry(a, to);
        return fromA != 0 && fromA == entry(b, to);
    }

private:
    size_t entry(size_t from, size_t to) const { return m_entries[from * m_stops + to]; }

    size_t m_stops;
    bool m_anyPriced = false;
    std::vector<uint32_t> m_entries; // by from × stops + to; 0, no price, where from ≥ to
    std::vector<Prices> m_sets{Prices{}};
};

// The ticket number issued at each stop of a run, by boarding zone: a stop whose prices to
// every stop after it are those of the stop before (each priced) shares that stop's number,
// as operators number their tickets; so does the last stop, where nobody boards. Numbers
// start at 1 and never go down; where no ride is priced each stop but the last has its own.
std::vector<int16_t> ticketsByZone(const RidePrices& prices);

// A ride from one stop of the run to a later one (indexes into the run).
struct Ride {
    size_t from = 0;
    size_t to = 0;
};

// What the board's cells show along a run: at each stop, the fare of each ticket issued
// before it. A ticket's fare at a stop is that of a ride from its zone's last stop (or from
// the stop before, while still in its zone), so every rider holding it pays the same.
struct TicketFares {
    std::vector<int16_t> tickets;            // per stop, from 1
    std::vector<std::vector<int16_t>> fares; // fares[stop][ticket - 1]; 0 where not held
    std::vector<Ride> unpriced;              // cells without a rule (they read 0)
    int severalPrices = 0;                   // cells whose ride has several prices
    std::optional<Ride> firstSeveral;        // the first of them along the run
    Prices firstSeveralPrices;

    // Of several prices, a ticket takes the lowest that does not go below its fare at the stop
    // before: along a loop, the second call at a stop is the longer ride, and a rider's fare
    // never drops while riding on. Where every price would drop, the highest.
    static TicketFares of(const RidePrices& prices);
};

} // namespace fareboard::hy3
