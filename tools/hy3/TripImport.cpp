#include "TripImport.h"

#include "Cp932Characters.h"
#include "FeedError.h"
#include "Hy3Messages.h"
#include "platform/ShiftJis.h"

#include <algorithm>

namespace fareboard::hy3 {

namespace {

// The stop-name display and the announcement file keep a text on one line.
bool hasControl(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c < u' ' || c == u'\x7f'; });
}

void checkWritable(const FeedStop& stop, const QString& label) {
    if (hasControl(stop.name) || hasControl(stop.reading)) {
        throw FeedError(message(Msg::StopNameControl, label, stop.id));
    }
    if (!sjis::encode(stop.name)) {
        throw FeedError(message(Msg::StopNameNotCp932, label, stop.id, stop.name,
                                charactersWithoutCp932(stop.name)));
    }
    if (!sjis::encode(stop.reading)) {
        throw FeedError(message(Msg::StopReadingNotCp932, label, stop.id, stop.reading,
                                charactersWithoutCp932(stop.reading)));
    }
}

void checkLength(const FeedTrip& trip, size_t stops, const QString& label) {
    if (stops < 2) {
        throw FeedError(message(Msg::TripTooShort, label, trip.id, stops));
    }
    if (stops - 1 > size_t(TripImport::kTicketCells)) {
        throw FeedError(message(Msg::TooManyBoardingStops, label, trip.id, stops - 1));
    }
}

} // namespace

TripImport TripImport::of(const FeedCatalog& catalog, const FareRules& fares, int trip,
                          const std::vector<int>& stops, const QString& label) {
    const FeedTrip& ofTrip = catalog.trips()[size_t(trip)];
    checkLength(ofTrip, stops.size(), label);
    const QString& route = catalog.routes()[size_t(ofTrip.route)].id;
    TripImport import;
    int missing = 0;
    for (size_t r = 0; r < stops.size(); ++r) {
        const FeedStop& stop = catalog.stops()[size_t(stops[r])];
        checkWritable(stop, label);
        FareRow row;
        row.StopName = stop.name;
        row.TicketNo = int16_t(r + 1);
        for (size_t n = 0; n < r; ++n) {
            const FeedStop& from = catalog.stops()[size_t(stops[n])];
            const std::optional<int16_t> fare = fares.fare(route, from.zone, stop.zone);
            row.Cols[n] = fare.value_or(0);
            if (!fare && ++missing <= kShownMissingFares) {
                import.warnings.append(
                    message(Msg::Warning,
                            message(Msg::FareMissing, label, from.name, n + 1, stop.name, r + 1)));
            }
        }
        import.rows.push_back(row);
        if (r > 0) {
            const QString& said = stop.reading.isEmpty() ? stop.name : stop.reading;
            const Msg line = r + 1 == stops.size() ? Msg::AnnounceLast : Msg::AnnounceNext;
            import.announcements.push_back({message(line, said), 1, 1});
        }
    }
    if (missing > kShownMissingFares) {
        import.warnings.append(message(
            Msg::Warning, message(Msg::MoreFaresMissing, label, missing - kShownMissingFares)));
    }
    return import;
}

} // namespace fareboard::hy3
