#pragma once

#include "FeedCatalog.h"
#include "StopTimes.h"

#include <QStringList>

#include <vector>

namespace fareboard::hy3 {

// What `gtfs --list` prints: each route with a table of its stop patterns (direction,
// headsign, stops, trips, first and last stop, an example trip to import), then a summary
// naming the feed by `label`.
QStringList feedListing(const FeedCatalog& catalog, const std::vector<StopPattern>& patterns,
                        const QString& label);

} // namespace fareboard::hy3
