// TripImport: one trip of a feed as a route of the board.
#pragma once

#include "FareRules.h"
#include "FeedCatalog.h"
#include "core/broadcast/BroadcastFile.h"
#include "core/fares/FareRow.h"
#include "core/speech/ReadingsList.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace fareboard::hy3 {

// The stops of a trip to import: all of them, or the run between two of them.
struct TripPart {
    size_t first = 0; // indexes into the trip's stops
    size_t last = 0;

    // The run from `from` to `to`, each a stop's number in the trip (1 for the first, as
    // --list shows it) or its name as --list shows it; a name met more than once is its first
    // call, for `to` its first after `from`. Either left out: the trip's end. Throws FeedError
    // for a stop the trip does not call at and for a run of fewer than two stops.
    static TripPart of(const FeedCatalog& catalog, int trip, const std::vector<int>& stops,
                       const std::optional<QString>& from, const std::optional<QString>& to,
                       const QString& label);
};

// One trip of a feed as a route of the board: a row per stop with its ticket number (by
// boarding zone) and the fares of the tickets issued before it, and an announcement of each
// stop after the first. Names are widened for the stop-name display; an announcement says the
// feed's reading in katakana, or the name where it has none.
struct TripImport {
    static constexpr int kTicketCells = 40; // the board's fare cells, one per ticket number
    static constexpr int kShownMissingFares = 20;

    std::vector<FareRow> rows;
    std::vector<BroadcastRow> announcements;
    // Each stop's name (as the board shows it) with the feed's reading, for the readings list;
    // the stops without a reading, or with one that is not all kana, are not in it.
    std::vector<ReadingEntry> readings;
    QStringList warnings; // the rides without a fare rule, which read 0
    QStringList notes;    // what the import chose for the user: several prices, widened names

    // `stops` are the trip's, in order, of which `part` is imported; `fares` nullptr imports no
    // fares (all 0, a ticket number per stop); `label` names the feed in messages. Throws
    // FeedError for a part of more stops than the fare table's rows or more ticket numbers
    // than ticket cells, a trip where no ride has a fare, and a name or reading that cannot be
    // written to the board's files.
    static TripImport of(const FeedCatalog& catalog, const FareRules* fares, int trip,
                         const std::vector<int>& stops, const TripPart& part, const QString& label);
};

} // namespace fareboard::hy3
