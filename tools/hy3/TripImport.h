#pragma once

#include "FareRules.h"
#include "FeedCatalog.h"
#include "media/BroadcastFile.h"
#include "operation/FareRow.h"

#include <QStringList>

#include <vector>

namespace fareboard::hy3 {

// One trip of a feed as a route of the board: a row per stop with its ticket number and the
// fares of the tickets issued before it, and an announcement of each stop after the first.
struct TripImport {
    static constexpr int kTicketCells = 40; // the board's fare cells, one per ticket number
    static constexpr int kShownMissingFares = 20;

    std::vector<FareRow> rows;
    std::vector<BroadcastRow> announcements;
    QStringList warnings; // the rides without a fare rule, which read 0

    // `stops` are the trip's, in order; `label` names the feed in warnings. Throws FeedError for
    // a trip of fewer than two stops or of more boarding stops than ticket cells, and for a
    // name or reading that cannot be written to the board's files.
    static TripImport of(const FeedCatalog& catalog, const FareRules& fares, int trip,
                         const std::vector<int>& stops, const QString& label);
};

} // namespace fareboard::hy3
