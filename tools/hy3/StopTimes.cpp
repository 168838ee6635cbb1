// StopTimes: the trips of a route grouped into stop patterns.
#include "StopTimes.h"

#include "FeedError.h"
#include "FeedTable.h"
#include "Hy3Messages.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

namespace fareboard::hy3 {

namespace {

// Reads stop_times.txt in two ways: ofTrip gathers one trip's calls with their times, and patterns
// goes through the whole table once and groups trips that share route, direction, headsign and
// stops. Both take the sequence and the stop through the same helpers, which throw FeedError on a
// bad number or an unknown stop. For patterns, CallLists takes the lines one by one and must be
// closed before patternsOf reads it. The enum's values index the columns in the order
// stopTimesTable lists them, so the two must change together.
enum { TripId, StopId, Sequence, Arrival, Departure };

FeedTable stopTimesTable(FeedFiles& files) {
    return FeedTable(files, QStringLiteral("stop_times.txt"), true,
                     {{u"trip_id", true},
                      {u"stop_id", true},
                      {u"stop_sequence", true},
                      {u"arrival_time", false},
                      {u"departure_time", false}});
}

// Plain digits, as feeds write a stop_sequence, are read from the bytes; anything else as
// text, which takes spaces and signs around the number.
std::optional<uint> plainNumber(QByteArrayView bytes) {
    constexpr qsizetype kMostDigits = 9; // below 2^32 whatever they are
    // Nine digits reach at most 999999999, which fits a uint. A longer field such as 4294967296
    // would wrap around in the loop, so it is left to toUInt, which refuses it.
    if (bytes.isEmpty() || bytes.size() > kMostDigits) {
        return std::nullopt;
    }
    uint number = 0;
    for (const char c : bytes) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        number = number * 10 + uint(c - '0');
    }
    return number;
}

uint sequenceOf(const FeedTable& table) {
    if (const std::optional<uint> plain = plainNumber(table.bytes(Sequence))) {
        return *plain;
    }
    bool ok = false;
    const uint sequence = table.at(Sequence).toUInt(&ok);
    if (!ok) {
        throw FeedError(message(Msg::FeedFieldNotNumber, table.label(), table.line(),
                                QStringLiteral("stop_sequence"), table.at(Sequence)));
    }
    return sequence;
}

int stopOf(const FeedTable& table, const FeedCatalog& catalog) {
    const int stop = catalog.stopIndex(table.bytes(StopId));
    if (stop < 0) {
        throw FeedError(message(Msg::StopUnknown, table.label(), table.line(), table.at(StopId)));
    }
    return stop;
}

using Call = std::pair<uint, int>; // stop_sequence, stop
using Calls = std::vector<Call>;

// Each trip's calls, interned: trips of a pattern share one list. A file sorted by trip (as
// feeds are written) holds one trip's calls at a time; a trip met again later is taken up
// from its list where it was left.
class CallLists {
public:
    explicit CallLists(const FeedCatalog& catalog)
        : m_catalog(catalog), m_ofTrip(catalog.trips().size(), nullptr) {}

    // A trip id the catalog does not know leaves m_trip at -1, and its lines are dropped until the
    // id changes.
    void add(QByteArrayView tripId, uint sequence, int stop) {
        if (tripId != m_tripId) {
            close();
            m_tripId = tripId.toByteArray();
            m_trip = m_catalog.tripIndex(utf8Text(tripId));
            if (m_trip >= 0 && m_ofTrip[size_t(m_trip)] != nullptr) {
                // This is a copy, because other trips may share the interned list; close then
                // files the longer list for this trip alone.
                m_calls = *m_ofTrip[size_t(m_trip)];
            }
        }
        if (m_trip >= 0) {
            m_calls.emplace_back(sequence, stop);
        }
    }

    // Files the current trip's calls. It has to run once more after the last line, since no new id
    // comes to trigger it for the last trip.
    void close() {
        if (m_trip >= 0 && !m_calls.empty()) {
            // Sorting first lets trips with the same calls in a different line order end up
            // sharing one list.
            std::sort(m_calls.begin(), m_calls.end());
            // A std::set does not move its elements, so the pointer holds while more lists come
            // in. For an equal list, insert returns the one already there.
            m_ofTrip[size_t(m_trip)] = &*m_interned.insert(std::move(m_calls)).first;
        }
        m_calls.clear();
        m_trip = -1;
    }

    // Null for a trip that had no lines. The list belongs to this object and must not outlive it.
    const Calls* ofTrip(int trip) const { return m_ofTrip[size_t(trip)]; }

private:
    const FeedCatalog& m_catalog;
    std::set<Calls> m_interned;
    std::vector<const Calls*> m_ofTrip;
    QByteArray m_tripId; // as UTF-8, so that only a new trip's id is decoded
    int m_trip = -1;
    Calls m_calls;
};

// Dropping the sequence numbers lets trips numbered 1, 2, 3 and 10, 20, 30 with the same stops
// form one pattern, though CallLists keeps a list for each.
std::vector<int> stopsOf(const Calls& calls) {
    std::vector<int> stops;
    stops.reserve(calls.size());
    for (const Call& call : calls) {
        stops.push_back(call.second);
    }
    return stops;
}

std::vector<StopPattern> patternsOf(const FeedCatalog& catalog, const CallLists& lists) {
    using Key = std::tuple<int, QString, QString, std::vector<int>>;
    std::map<Key, size_t> seen;
    std::vector<StopPattern> patterns;
    for (size_t t = 0; t < catalog.trips().size(); ++t) {
        const Calls* calls = lists.ofTrip(int(t));
        if (calls == nullptr) {
            continue;
        }
        const FeedTrip& trip = catalog.trips()[t];
        Key key{trip.route, trip.direction, trip.headsign, stopsOf(*calls)};
        // The map takes a copy of the key, so the stops can be moved out of the local one below.
        const auto [place, added] = seen.try_emplace(key, patterns.size());
        if (added) {
            // The count starts at 0 because the line after this block raises it for the first trip
            // too; t stays on record as the pattern's first trip.
            patterns.push_back({trip.route, trip.direction, trip.headsign,
                                std::move(std::get<3>(key)), 0, int(t)});
        }
        ++patterns[place->second].trips;
    }
    // Being stable, the sort keeps patterns of one route and direction in the catalog order of
    // their first trips. The indexes held in seen are no longer valid after it.
    std::stable_sort(patterns.begin(), patterns.end(), [](const auto& a, const auto& b) {
        return std::tie(a.route, a.direction) < std::tie(b.route, b.direction);
    });
    return patterns;
}

} // namespace

// A trip without lines gives empty stops and times, not an error.
TripCalls StopTimes::ofTrip(FeedFiles& files, const FeedCatalog& catalog, const QString& tripId) {
    FeedTable table = stopTimesTable(files);
    struct Line {
        uint sequence;
        int stop;
        CallTimes times;
    };
    std::vector<Line> calls;
    // Compared as bytes, so only the trip's own lines are decoded.
    const QByteArray wanted = tripId.toUtf8();
    while (table.next()) {
        if (table.bytes(TripId) == wanted) {
            calls.push_back(
                {sequenceOf(table),
                 stopOf(table, catalog),
                 {table.at(Arrival).trimmed(), table.at(Departure).trimmed(), table.line()}});
        }
    }
    std::stable_sort(calls.begin(), calls.end(),
                     [](const Line& a, const Line& b) { return a.sequence < b.sequence; });
    TripCalls trip;
    trip.hasTimes = table.has(Arrival) || table.has(Departure);
    for (size_t i = 0; i < calls.size(); ++i) {
        // The sort has put equal numbers side by side, so comparing neighbours finds any repeat.
        if (i > 0 && calls[i].sequence == calls[i - 1].sequence) {
            throw FeedError(message(Msg::SequenceTwice, table.label(), tripId, calls[i].sequence));
        }
        trip.stops.push_back(calls[i].stop);
        trip.times.push_back(std::move(calls[i].times));
    }
    return trip;
}

std::vector<StopPattern> StopTimes::patterns(FeedFiles& files, const FeedCatalog& catalog) {
    FeedTable table = stopTimesTable(files);
    CallLists lists(catalog);
    while (table.next()) {
        lists.add(table.bytes(TripId), sequenceOf(table), stopOf(table, catalog));
    }
    lists.close();
    return patternsOf(catalog, lists);
}

} // namespace fareboard::hy3
