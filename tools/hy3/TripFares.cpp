// TripFares: the prices of every ride along a run of stops, and their ticket numbers.
#include "TripFares.h"

#include <algorithm>

namespace fareboard::hy3 {

namespace {

// Takes `prices` as ascending and not empty. With 180 and 210 on offer, a ticket at 200 moves to
// 210; one already at 250 gets 210, the highest there is.
int16_t chosenPrice(const Prices& prices, int16_t before) {
    const auto lowest = std::lower_bound(prices.begin(), prices.end(), before);
    return lowest != prices.end() ? *lowest : prices.back();
}

// The first and last stop of each ticket's zone, by ticket number from 1.
struct Zone {
    size_t first = 0;
    size_t last = 0;
};

// Needs at least one stop. Ticket numbers never go down, so the last is the highest; slot 0 stays
// unused. For tickets 1, 1, 2, ticket 1 spans stops 0 to 1 and ticket 2 only stop 2.
std::vector<Zone> zonesOf(const std::vector<int16_t>& tickets) {
    std::vector<Zone> zones(size_t(tickets.back()) + 1);
    // Walking backwards, the earliest stop of each ticket writes last and stays; the forward loop
    // below leaves the latest in the same way.
    for (size_t s = tickets.size(); s-- > 0;) {
        zones[size_t(tickets[s])].first = s;
    }
    for (size_t s = 0; s < tickets.size(); ++s) {
        zones[size_t(tickets[s])].last = s;
    }
    return zones;
}

} // namespace

RidePrices::RidePrices(const FareRules* rules, const QString& route,
                       const std::vector<QString>& zones)
    : m_stops(zones.size()), m_entries(zones.size() * zones.size(), 0) {
    if (rules == nullptr) {
        return;
    }
    // The empty set is number 0 from the start, matching the first element of `m_sets`, so an
    // unpriced ride always gets entry 0.
    std::map<Prices, uint32_t> known{{Prices{}, 0}};
    for (size_t from = 0; from < m_stops; ++from) {
        for (size_t to = from + 1; to < m_stops; ++to) {
            Prices prices = rules->prices(route, {.origin = zones[from], .destination = zones[to]});
            // The map keeps its own copy of the key, so `prices` can still be moved afterwards.
            // The number given is the index the push below fills.
            const auto [place, added] = known.try_emplace(prices, uint32_t(m_sets.size()));
            if (added) {
                m_sets.push_back(std::move(prices));
            }
            m_entries[from * m_stops + to] = place->second;
            m_anyPriced = m_anyPriced || place->second != 0;
        }
    }
}

std::vector<int16_t> ticketsByZone(const RidePrices& prices) {
    const size_t stops = prices.stops();
    std::vector<int16_t> tickets(stops, 1);
    for (size_t s = 1; s < stops; ++s) {
        bool same = true; // the last stop's rides are none: it shares
        // Only stops after `s` are compared, since `s` itself has no ride to `s`. One unpriced or
        // different ride is enough for a new number; four stops without prices get 1, 2, 3, 3.
        for (size_t to = s + 1; to < stops && same; ++to) {
            same = prices.pricedAlike(s - 1, s, to);
        }
        tickets[s] = int16_t(tickets[s - 1] + (same ? 0 : 1));
    }
    return tickets;
}

TicketFares TicketFares::of(const RidePrices& prices) {
    TicketFares fares;
    fares.tickets = ticketsByZone(prices);
    const std::vector<Zone> zones = zonesOf(fares.tickets);
    const size_t ticketCount = zones.size() - 1;
    std::vector<int16_t> before(ticketCount, 0);
    for (size_t stop = 0; stop < prices.stops(); ++stop) {
        std::vector<int16_t>& row = fares.fares.emplace_back(ticketCount, 0);
        for (size_t t = 1; t <= size_t(fares.tickets[stop]); ++t) {
            // A ticket issued at this stop has no ride behind it yet. This also skips stop 0
            // before `stop - 1` could wrap around.
            if (zones[t].first == stop) {
                continue;
            }
            // With tickets 1, 1, 2, 2, ticket 1 is priced from stop 0 at stop 1, but from stop 1
            // at stops 2 and 3.
            const Ride ride{std::min(stop - 1, zones[t].last), stop};
            const Prices& offered = prices.of(ride.from, ride.to);
            if (offered.empty()) {
                // The cell stays 0 while `before` keeps the ticket's last known fare, so a gap
                // does not reset the floor for later stops.
                fares.unpriced.push_back(ride);
                continue;
            }
            if (offered.size() > 1 && fares.severalPrices++ == 0) {
                fares.firstSeveral = ride;
                fares.firstSeveralPrices = offered;
            }
            row[t - 1] = before[t - 1] = chosenPrice(offered, before[t - 1]);
        }
    }
    return fares;
}

} // namespace fareboard::hy3
