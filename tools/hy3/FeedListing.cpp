// gtfs --list: each route's stop patterns with their ticket numbers.
#include "FeedListing.h"

#include "Hy3Messages.h"
#include "TerminalTable.h"
#include "TripFares.h"
#include "WideText.h"
#include "core/fares/FareRow.h"

namespace fareboard::hy3 {

namespace {

const QString kIndent = QStringLiteral("  ");
const QString kStopIndent = QStringLiteral("    ");

QString orDash(const QString& text) {
    return text.isEmpty() ? QStringLiteral("-") : text;
}

// A pattern's ticket numbers as an import would give them; none for a pattern longer than
// the fare table, which no import takes whole.
struct PatternTickets {
    // One number for each stop, at the same position as in the pattern's stops. Empty marks a
    // pattern that is too long, and both ticketsNeeded and stopLines test for that before
    // indexing.
    std::vector<int16_t> tickets;
    bool priced = false;
};

PatternTickets ticketsOf(const FeedCatalog& catalog, const FareRules* fares,
                         const StopPattern& pattern) {
    // A pattern of exactly kFareRows stops still gets its tickets; one stop more returns the empty
    // result.
    if (pattern.stops.size() > size_t(kFareRows)) {
        return {};
    }
    // Zones follow the order of the stops, and a stop called at twice is entered twice, so
    // positions here match positions in the pattern.
    std::vector<QString> zones;
    for (const int stop : pattern.stops) {
        zones.push_back(catalog.stops()[size_t(stop)].zone);
    }
    const RidePrices prices(fares, catalog.routes()[size_t(pattern.route)].id, zones);
    return {ticketsByZone(prices), prices.anyPriced()};
}

QString ticketsNeeded(const PatternTickets& tickets, bool withFares) {
    // This test must precede back(), which is undefined on an empty vector.
    if (tickets.tickets.empty()) {
        return text(Msg::ListTooLong);
    }
    // The last stop's ticket number serves as the count needed: tickets 1, 1, 2, 3 show as 3.
    const QString count = QString::number(tickets.tickets.back());
    // The remark about missing fares appears only when fares were supplied and yet no ride of the
    // pattern has a price. Without fares the bare number is shown, as no price was expected.
    return withFares && !tickets.priced ? message(Msg::ListNoFares, count) : count;
}

class Listing {
public:
    // Keeps a reference and a pointer without owning either, so the catalog and the fares must
    // outlive the listing.
    Listing(const FeedCatalog& catalog, const FareRules* fares)
        : m_catalog(catalog), m_fares(fares) {}

    QString name(int stop) const { return widened(m_catalog.stops()[size_t(stop)].name); }

    // The cells stand in the column order of heading(), so a column added or moved here must
    // change there too. The pattern must have at least one stop, because front() and back() are
    // taken unchecked.
    QStringList patternRow(const StopPattern& pattern, const PatternTickets& tickets) const {
        return {orDash(pattern.direction),
                orDash(pattern.headsign),
                QString::number(pattern.stops.size()),
                ticketsNeeded(tickets, m_fares != nullptr),
                QString::number(pattern.trips),
                name(pattern.stops.front()),
                name(pattern.stops.back()),
                m_catalog.trips()[size_t(pattern.exampleTrip)].id};
    }

    QStringList stopLines(const StopPattern& pattern, const PatternTickets& tickets) const {
        QStringList lines{
            message(Msg::ListPatternStops, m_catalog.trips()[size_t(pattern.exampleTrip)].id)};
        std::vector<QStringList> rows{
            {text(Msg::ListHeadNumber), text(Msg::ListHeadTickets), text(Msg::ListHeadStop)}};
        // Stops are numbered from 1 for the user while the vectors count from 0, so the first row
        // shows 1 and reads tickets[0].
        for (size_t s = 0; s < pattern.stops.size(); ++s) {
            rows.push_back({QString::number(s + 1),
                            tickets.tickets.empty() ? text(Msg::ListTooLong)
                                                    : QString::number(tickets.tickets[s]),
                            name(pattern.stops[s])});
        }
        lines.append(alignedRows(rows, kStopIndent));
        return lines;
    }

private:
    const FeedCatalog& m_catalog;
    const FareRules* m_fares;
};

QStringList heading() {
    return {text(Msg::ListHeadDirection), text(Msg::ListHeadHeadsign), text(Msg::ListHeadStops),
            text(Msg::ListHeadTickets),   text(Msg::ListHeadTrips),    text(Msg::ListHeadFirst),
            text(Msg::ListHeadLast),      text(Msg::ListHeadExample)};
}

} // namespace

QStringList feedListing(const FeedCatalog& catalog, const FareRules* fares,
                        const std::vector<StopPattern>& patterns, const QString& label) {
    const Listing listing(catalog, fares);
    QStringList lines;
    // One cursor runs through the patterns across all routes, so they must be ordered by route
    // index. For patterns of routes 0, 0 and 2, route 0 takes two, route 1 takes none and route 2
    // takes the last. A pattern out of order would stop the cursor and leave the rest unlisted.
    auto next = patterns.begin();
    for (size_t r = 0; r < catalog.routes().size(); ++r) {
        const FeedRoute& route = catalog.routes()[r];
        // Trimming removes the blanks left at the end when a route lacks its names.
        lines.append(message(Msg::ListRoute, route.id, route.shortName, route.longName).trimmed());
        std::vector<QStringList> rows{heading()};
        // Stop lines are gathered apart so that they follow the route's whole table, whose column
        // widths need all its rows first.
        QStringList stops;
        for (; next != patterns.end() && next->route == int(r); ++next) {
            const PatternTickets tickets = ticketsOf(catalog, fares, *next);
            rows.push_back(listing.patternRow(*next, tickets));
            stops.append(listing.stopLines(*next, tickets));
        }
        // The heading is already in rows, so a size of 1 means the route has no pattern and a
        // plain line replaces the table.
        lines.append(rows.size() > 1 ? alignedRows(rows, kIndent)
                                     : QStringList{text(Msg::ListNoTrips)});
        lines.append(stops);
    }
    lines.append(message(Msg::ListSummary, label, catalog.routes().size(), catalog.trips().size(),
                         patterns.size()));
    return lines;
}

} // namespace fareboard::hy3
