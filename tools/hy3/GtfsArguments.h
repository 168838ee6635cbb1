// GtfsArguments: the words of hy3tool gtfs.
#pragma once

#include "FeedCatalog.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace fareboard::hy3 {

// The words of `hy3tool gtfs FEED --list` or `hy3tool gtfs FEED --trip ID --route NUMBER
// OUTDIR`, the options in any order after the feed: --from STOP and --to STOP (importing),
// --no-fares and --pole-names (both).
struct GtfsArguments {
    QString feed;
    bool list = false;
    QString trip;
    QString route; // 1 to 5 digits, as the panel keys a route
    QString outFolder;
    std::optional<QString> from;
    std::optional<QString> to;
    bool noFares = false;
    StopNaming naming = StopNaming::Stations;
    std::optional<QString> problem; // why the words are no such command (a usage error)

    static GtfsArguments parse(const QStringList& words);
};

} // namespace fareboard::hy3
