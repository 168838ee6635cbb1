// GtfsImport: what an import made.
#pragma once

#include "GtfsFeed.h"
#include "ToolRunner.h"

#include "core/fares/FareRow.h"
#include "support/TestFiles.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace fareboard::test {

// What an import made: its run, and the files in the output folder.
struct Import {
    ToolRun run;
    QStringList written;
};

// hy3tool gtfs FEED --trip TRIP --route ROUTE FOLDER/out, with further words after them.
Import importTrip(const TempFolder& folder, const QString& feed, const QString& trip = "T1",
                  const QString& route = "1", const QStringList& more = {});
// The same of a feed built in code, written into FOLDER/feed.
Import importFeed(const TempFolder& folder, const GtfsFeed& feed, const QStringList& more = {});

// The fare table an import wrote (FOLDER/out/ROUTE.csv), as encode reads it.
std::vector<FareRow> writtenRows(const TempFolder& folder, const QString& route = "1");

// What the board shows in its 40 cells at each stop of the route an import wrote, as the
// simulator loads the fare data (keyed at section 1) and refreshes at each stop.
using BoardCells = std::array<int, 40>;
std::vector<BoardCells> boardAlong(const TempFolder& folder, const QString& route = "1");

// Fails the test (QTest) unless, at every stop after a stop b, the board shows in the cell of
// the ticket issued at b the fare `expected(b, stop)` (stops from 0), tickets not yet issued
// (or issued first at that stop) show 0, and ticket numbers run from 1 up in steps of 1.
bool showsEveryRide(const TempFolder& folder,
                    const std::function<int(size_t from, size_t to)>& expected);

} // namespace fareboard::test
