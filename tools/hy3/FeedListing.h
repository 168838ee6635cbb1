// What gtfs --list prints.
#pragma once

#include "FareRules.h"
#include "FeedCatalog.h"
#include "StopTimes.h"

#include <QStringList>

#include <vector>

namespace fareboard::hy3 {

// What `gtfs --list` prints: each route with a table of its stop patterns (direction,
// headsign, stops, the ticket numbers an import needs, trips, first and last stop, an
// example trip to import), then each pattern's stops with their numbers for --from and --to
// and the ticket number issued at each, then a summary naming the feed by `label`. Names are
// shown as an import writes them. `fares` nullptr numbers tickets as an import without fares.
QStringList feedListing(const FeedCatalog& catalog, const FareRules* fares,
                        const std::vector<StopPattern>& patterns, const QString& label);

} // namespace fareboard::hy3
