// StopTimes: a GTFS route's stop patterns and their trips.
#pragma once

#include "FeedCatalog.h"
#include "FeedFiles.h"

#include <QString>

#include <vector>

namespace fareboard::hy3 {

// The trips of one route that call at the same stops in the same order, in the same direction
// and under the same headsign.
struct StopPattern {
    int route = -1; // index into the catalog's routes
    QString direction;
    QString headsign;
    std::vector<int> stops; // indexes into the catalog's stops, in stop_sequence order
    int trips = 0;
    int exampleTrip = -1; // the first of them in trips.txt
};

// What stop_times.txt says of one call of a trip: its times as written (empty where it gives
// none) and the line that says so.
struct CallTimes {
    QString arrival;
    QString departure;
    int line = 0;
};

// A trip's calls in stop_sequence order: the stops, and the times of each.
struct TripCalls {
    std::vector<int> stops; // indexes into the catalog's stops
    std::vector<CallTimes> times;
    bool hasTimes = false; // the file has the time columns
};

// stop_times.txt, streamed: a national feed holds millions of lines, so only what the answer
// needs is kept, never the file.
class StopTimes {
public:
    // The calls of one trip in stop_sequence order; none when the trip has none. Throws
    // FeedError for an unknown stop, a stop_sequence that is no number or is given twice.
    static TripCalls ofTrip(FeedFiles& files, const FeedCatalog& catalog, const QString& tripId);

    // The distinct stop patterns of every trip: by route in routes.txt's order, then by
    // direction, then by the first trip of each. Throws FeedError as ofTrip() does.
    static std::vector<StopPattern> patterns(FeedFiles& files, const FeedCatalog& catalog);
};

} // namespace fareboard::hy3
