// TripImport: a trip of a feed made into a route's fare data and announcements.
#include "TripImport.h"

#include "Cp932Characters.h"
#include "FeedError.h"
#include "Hy3Messages.h"
#include "TripFares.h"
#include "WideText.h"
#include "core/platform/ShiftJis.h"

#include <algorithm>

namespace fareboard::hy3 {

namespace {

// The stop-name display and the announcement file keep a text on one line.
bool hasControl(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c < u' ' || c == u'\x7f'; });
}

// A stop as the board's files hold it.
struct ShownStop {
    QString name;
    QString said;
};

// Builds the display name and the spoken text of a stop, and throws for the first thing the
// board's files cannot hold. A stop without a reading is spoken by its widened name.
ShownStop shownStop(const FeedStop& stop, const QString& label) {
    if (hasControl(stop.name) || hasControl(stop.reading)) {
        throw FeedError(message(Msg::StopNameControl, label, stop.id));
    }
    ShownStop shown{widened(stop.name),
                    stop.reading.isEmpty() ? widened(stop.name) : katakanaReading(stop.reading)};
    // The widened text is what gets written, so that is what must encode, not the feed's spelling.
    if (!sjis::encode(shown.name)) {
        throw FeedError(message(Msg::StopNameNotCp932, label, stop.id, stop.name,
                                charactersWithoutCp932(shown.name)));
    }
    if (!sjis::encode(shown.said)) {
        throw FeedError(message(Msg::StopReadingNotCp932, label, stop.id, stop.reading,
                                charactersWithoutCp932(shown.said)));
    }
    return shown;
}

// The number of the stop the user gives, or -1 where it is no number.
int stopNumber(const QString& word) {
    bool ok = false;
    const int number = word.toInt(&ok);
    // `toInt` alone would also take a sign, as in "-1" or "+3"; the digit test leaves such words
    // to be looked up as names. So does a number too large for an int, for which `ok` is false.
    return ok && !word.isEmpty() && word.front().isDigit() ? number : -1;
}

// Finds the index of a stop given by number or by name. A word that reads as a number is never
// tried as a name, and `searchFrom` has no effect on it.
size_t stopOfPart(const FeedCatalog& catalog, const FeedTrip& trip, const std::vector<int>& stops,
                  const QString& word, size_t searchFrom, const QString& label) {
    if (const int number = stopNumber(word); number >= 0) {
        // 0 gets past `stopNumber`, so it is refused here along with numbers beyond the last stop.
        if (number < 1 || size_t(number) > stops.size()) {
            throw FeedError(message(Msg::StopNumberOutOfTrip, label, trip.id, stops.size(), word));
        }
        return size_t(number - 1);
    }
    // Names as --list shows them, widened, so a name typed with half-width digits is found. A
    // stop called at only before searchFrom is found there, and the part is then backwards.
    const QString name = widened(word);
    std::optional<size_t> before;
    for (size_t s = 0; s < stops.size(); ++s) {
        if (widened(catalog.stops()[size_t(stops[s])].name) != name) {
            continue;
        }
        // On a loop A, B, C, A with the part starting at B, `searchFrom` is 2 and A resolves to
        // index 3, not 0.
        if (s >= searchFrom) {
            return s;
        }
        // Keeps the earliest call before `searchFrom`, used only if no later one turns up. The
        // caller then reports a backwards part instead of an unknown stop.
        before = before.value_or(s);
    }
    if (!before) {
        throw FeedError(message(Msg::StopNotInTrip, label, trip.id, word));
    }
    return *before;
}

QString pricesText(const Prices& prices) {
    QStringList texts;
    for (const int16_t price : prices) {
        texts.append(QString::number(price));
    }
    return texts.join(QStringLiteral("・"));
}

} // namespace

TripPart TripPart::of(const FeedCatalog& catalog, int trip, const std::vector<int>& stops,
                      const std::optional<QString>& from, const std::optional<QString>& to,
                      const QString& label) {
    const FeedTrip& ofTrip = catalog.trips()[size_t(trip)];
    // Checked first, because the default end below subtracts 1 from the size and a part needs two
    // stops.
    if (stops.size() < 2) {
        throw FeedError(message(Msg::TripTooShort, label, ofTrip.id, stops.size()));
    }
    TripPart part{0, stops.size() - 1};
    if (from) {
        part.first = stopOfPart(catalog, ofTrip, stops, *from, 0, label);
    }
    if (to) {
        // The search for the end starts after `part.first`, so `from` has to be resolved before
        // `to`.
        part.last = stopOfPart(catalog, ofTrip, stops, *to, part.first + 1, label);
    }
    // Catches every way to a run of fewer than two stops: numbers in the wrong order, a name
    // called at only earlier, or a `from` that is the trip's last stop. The message counts stops
    // from 1.
    if (part.last <= part.first) {
        throw FeedError(
            message(Msg::PartBackwards, label, ofTrip.id, part.first + 1, part.last + 1));
    }
    return part;
}

// Checks the part's size, then the names, prices and ticket numbers, and throws before any row is
// built. What is left after that, such as single missing fares, ends up in `warnings` or `notes`.
// `part` must be a valid run within `stops`, as `TripPart::of` returns it.
TripImport TripImport::of(const FeedCatalog& catalog, const FareRules* fares, int trip,
                          const std::vector<int>& stops, const TripPart& part,
                          const QString& label) {
    const FeedTrip& ofTrip = catalog.trips()[size_t(trip)];
    const size_t count = part.last - part.first + 1;
    if (count > size_t(kFareRows)) {
        throw FeedError(message(Msg::TooManyRows, label, ofTrip.id, count));
    }
    // Below, `s` counts from the start of the part; this adds `part.first` to reach the trip's
    // stop. `shown`, `zones` and the ticket tables use the same part-based index.
    const auto stopAt = [&](size_t s) -> const FeedStop& {
        return catalog.stops()[size_t(stops[part.first + s])];
    };
    std::vector<ShownStop> shown;
    std::vector<QString> zones;
    int widenedNames = 0;
    for (size_t s = 0; s < count; ++s) {
        shown.push_back(shownStop(stopAt(s), label));
        zones.push_back(stopAt(s).zone);
        // Counts stops, not distinct names: a stop called at twice counts twice.
        widenedNames += shown.back().name != stopAt(s).name ? 1 : 0;
    }
    const QString& route = catalog.routes()[size_t(ofTrip.route)].id;
    const RidePrices prices(fares, route, zones);
    // One priced ride is enough to go on; rides without a price are then warned of one by one.
    // With `fares` null nothing is priced by request, so that is no error.
    if (fares != nullptr && !prices.anyPriced()) {
        throw FeedError(message(Msg::NoFareAtAll, label, ofTrip.id, route));
    }
    const TicketFares tickets = TicketFares::of(prices);
    // The last number is the highest, and the copy into `row.Cols` below writes one cell for each
    // ticket number, so the limit must hold before it. Without fares each stop but the last has
    // its own number, hence `count - 1` in the message.
    if (tickets.tickets.back() > kTicketCells) {
        throw FeedError(message(fares != nullptr ? Msg::TooManyTickets : Msg::TooManyBoardingStops,
                                label, ofTrip.id,
                                fares != nullptr ? size_t(tickets.tickets.back()) : count - 1));
    }

    TripImport import;
    // Messages give a stop's number in the whole trip, as `TripPart::of` accepts it: with
    // `part.first` 4, the part's stop 2 is number 7.
    const auto number = [&](size_t s) { return part.first + s + 1; };
    for (size_t s = 0; s < count; ++s) {
        FareRow row;
        row.StopName = shown[s].name;
        row.TicketNo = tickets.tickets[s];
        std::copy(tickets.fares[s].begin(), tickets.fares[s].end(), row.Cols.begin());
        import.rows.push_back(row);
        // Both conditions are needed: the feed must give a reading, and `listReading` must return
        // one for it. Other stops are left out without a message.
        if (const std::optional<QString> reading = listReading(stopAt(s).reading);
            reading && !stopAt(s).reading.isEmpty()) {
            import.readings.push_back({shown[s].name, *reading, QString(), 0});
        }
        if (s > 0) {
            // Compares with the whole trip, not the part: a part that ends early announces its
            // final stop as a next stop, since the trip goes on from there.
            const bool end = part.first + s + 1 == stops.size();
            import.announcements.push_back(
                {message(end ? Msg::AnnounceLast : Msg::AnnounceNext, shown[s].said), 1, 1});
        }
    }
    // Without fares every cell is unpriced, as asked: nothing to warn of.
    const size_t unpriced = fares != nullptr ? tickets.unpriced.size() : 0;
    for (size_t i = 0; i < unpriced && i < size_t(kShownMissingFares); ++i) {
        const Ride& ride = tickets.unpriced[i];
        import.warnings.append(message(
            Msg::Warning, message(Msg::FareMissing, label, shown[ride.from].name, number(ride.from),
                                  shown[ride.to].name, number(ride.to))));
    }
    // With 23 unpriced rides, 20 are named above and this adds one line for the other 3.
    if (unpriced > size_t(kShownMissingFares)) {
        import.warnings.append(message(
            Msg::Warning, message(Msg::MoreFaresMissing, label, unpriced - kShownMissingFares)));
    }
    // One note covers all such cells: their count, with the ride and prices of the first as the
    // example.
    if (const std::optional<Ride>& ride = tickets.firstSeveral) {
        import.notes.append(message(
            Msg::Note, message(Msg::SeveralPrices, label, ofTrip.id, tickets.severalPrices,
                               shown[ride->from].name, number(ride->from), shown[ride->to].name,
                               number(ride->to), pricesText(tickets.firstSeveralPrices))));
    }
    if (widenedNames > 0) {
        import.notes.append(message(Msg::Note, message(Msg::NamesWidened, label, widenedNames)));
    }
    return import;
}

} // namespace fareboard::hy3
