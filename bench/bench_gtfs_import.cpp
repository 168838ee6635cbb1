// hy3tool gtfs on a national-sized feed: 2 million stop times at 5000 stops. The time and
// peak memory of --list and of one --trip import (its trip's lines last in stop_times.txt, so
// the whole file is read), side by side with a field split of the same stop_times.txt by mawk
// (the least a CSV reader must do: split every line into its fields), for the feed unpacked and
// zipped; the peak memory against that file's size too; and mawk against cat, what a read of
// the file's bytes alone costs.

#include "BenchTable.h"
#include "ToolRun.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kStops = 5000;
constexpr int kStopsPerTrip = 40;
constexpr int kTrips = 50000; // 2 000 000 stop times
constexpr int kRoutes = 100;
constexpr int kStopsPerZone = 50;
// 5000 / 50 = 100 zones, as many as there are routes, so route r starts at the first stop of zone
// r. With 40 calls per trip and 50 stops per zone, a trip stays inside one zone.
constexpr int kZones = kStops / kStopsPerZone;
// A threshold and not a cap: a trip's 40 lines are kept together, so a chunk of stop times may run
// past 1 MiB by part of a trip.
constexpr qsizetype kChunk = qsizetype{1} << 20;
// Each command runs this often, in turn with its reference.
constexpr int kRounds = 5;

using fareboard::bench::runTool;
using fareboard::bench::ToolRun;

// Writes a file a chunk at a time, so this process stays small when it forks the tool.
bool writeStreamed(const QString& path, const std::function<bool(QByteArray&)>& more) {
    // QSaveFile writes to a temporary file and puts it at the path only on commit, so the early
    // returns below leave no half-written feed file behind.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    QByteArray chunk;
    bool going = true;
    while (going) {
        // The callback may append, as the one for stop times does; without this the previous chunk
        // would be written again.
        chunk.clear();
        // The result says whether another call is needed, not whether the chunk is valid: the
        // chunk that comes with false is still written, and may be the only one.
        going = more(chunk);
        if (file.write(chunk) != chunk.size()) {
            return false;
        }
    }
    return file.flush() && file.commit();
}

bool writeText(const QString& path, const QByteArray& text) {
    return writeStreamed(path, [&](QByteArray& chunk) {
        chunk = text;
        return false;
    });
}

// Route r calls at 40 stops in a row from stop 50 r; its 500 trips follow each other.
int stopOf(int trip, int call) {
    // The operators run left to right: trip 49999 is on route 99, 99 x 50 = 4950, so its calls are
    // at stops 4950 to 4989. With the present constants the last modulo never wraps; it keeps the
    // stop number in range if they change.
    return (trip % kRoutes * kStopsPerZone + call) % kStops;
}

bool writeFeed(const QString& folder) {
    QByteArray routes = "route_id,route_short_name,route_long_name\n";
    for (int r = 0; r < kRoutes; ++r) {
        routes += QStringLiteral("R%1,%1,系統%1\n").arg(r).toUtf8();
    }
    QByteArray trips = "route_id,service_id,trip_id,trip_headsign,direction_id\n";
    for (int t = 0; t < kTrips; ++t) {
        // The route number fills both the route id and the headsign, so trip 49999 belongs to R99
        // and trips 7, 107 and 207 all belong to R7. This must use the same modulo as stopOf, or
        // trips of one route would call at different stops.
        trips += QStringLiteral("R%1,D,T%2,行先%1,0\n").arg(t % kRoutes).arg(t).toUtf8();
    }
    QByteArray stops = "stop_id,stop_name,stop_lat,stop_lon,zone_id\n";
    for (int s = 0; s < kStops; ++s) {
        stops +=
            QStringLiteral("S%1,停留所%1,35.0,139.0,Z%2\n").arg(s).arg(s / kStopsPerZone).toUtf8();
    }
    QByteArray prices = "fare_id,price,currency_type\n";
    QByteArray rules = "fare_id,route_id,origin_id,destination_id\n";
    for (int d = 0; d < kZones; ++d) {
        // The fare id is a distance in zones: F0 costs 170, F4 costs 210 and F99 costs 1160.
        prices += QStringLiteral("F%1,%2,JPY\n").arg(d).arg(170 + 10 * d).toUtf8();
    }
    for (int o = 0; o < kZones; ++o) {
        for (int d = 0; d < kZones; ++d) {
            // One rule for each ordered pair of zones, 10 000 in all, with the route left blank so
            // that it is not tied to one route. Z3 to Z7 gives F4, as does Z7 to Z3; the largest
            // distance is 99, so each id has its price above.
            rules += QStringLiteral("F%1,,Z%2,Z%3\n").arg(std::abs(o - d)).arg(o).arg(d).toUtf8();
        }
    }
    // Lives outside the lambda because it carries the position from one chunk to the next.
    int trip = 0;
    const auto stopTimes = [&](QByteArray& chunk) {
        if (trip == 0) {
            // True on the first call only, since that call always gets past trip 0; the header is
            // therefore written once.
            chunk = "trip_id,arrival_time,departure_time,stop_id,stop_sequence,pickup_type\n";
        }
        for (; trip < kTrips && chunk.size() < kChunk; ++trip) {
            for (int c = 0; c < kStopsPerTrip; ++c) {
                // The call number is also the minute, padded to two digits; it ends at 39, so the
                // times stay valid and rise along the trip. Call 3 of trip 49999 gives
                // T49999,08:03:00,08:03:00,S4953,4,0.
                chunk += QStringLiteral("T%1,08:%2:00,08:%2:00,S%3,%4,0\n")
                             .arg(trip)
                             .arg(c, 2, 10, QChar(u'0'))
                             .arg(stopOf(trip, c))
                             .arg(c + 1)
                             .toUtf8();
            }
        }
        return trip < kTrips;
    };
    return writeText(folder + "/routes.txt", routes) && writeText(folder + "/trips.txt", trips) &&
           writeText(folder + "/stops.txt", stops) &&
           writeText(folder + "/fare_attributes.txt", prices) &&
           writeText(folder + "/fare_rules.txt", rules) &&
           writeStreamed(folder + "/stop_times.txt", stopTimes);
}

bool zipFeed(const QString& folder, const QString& path) {
    int error = 0;
    // With ZIP_EXCL the open fails if the archive already exists, so entries are never added to an
    // older one.
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_EXCL, &error);
    if (zip == nullptr) {
        return false;
    }
    for (const char* name : {"routes.txt", "trips.txt", "stops.txt", "fare_attributes.txt",
                             "fare_rules.txt", "stop_times.txt"}) {
        const QByteArray file = QFile::encodeName(folder + u'/' + QString::fromUtf8(name));
        // Start 0 and length -1 take the file through to its end. libzip reads it only when the
        // archive is closed, so the feed's files must stay in place until then.
        zip_source_t* source = zip_source_file(zip, file.constData(), 0, -1);
        if (source == nullptr || zip_file_add(zip, name, source, 0) < 0) {
            zip_discard(zip);
            return false;
        }
    }
    // The compressing and writing happen here, so an unreadable input or a full disk may show up
    // only in this result.
    return zip_close(zip) == 0;
}

// A command's runs, side by side with mawk's field split: medians of each, and of the ratio of
// each pair.
struct SideBySide {
    double seconds = 0;
    double peakMiB = 0;
    double referenceSeconds = 0;
    double referencePeakMiB = 0;
    // The median of the pairs' ratios, which can differ from the ratio of the medians: runs of 2,
    // 3 and 4 s against 1, 3 and 2 s have medians 3 and 2, a ratio of 1.5, while the pairs' ratios
    // 2, 1 and 2 have the median 2.
    double timeRatio = 0;
    double memoryRatio = 0;
};

std::optional<SideBySide> sideBySide(int rounds, const char* program,
                                     const std::vector<QByteArray>& words, const char* reference,
                                     const std::vector<QByteArray>& referenceWords) {
    using fareboard::bench::median;
    // One column for each field of SideBySide, in the order of its declaration; the return fills
    // the struct by position, so a new or moved field must change in all three places.
    std::vector<double> columns[6];
    for (int round = 0; round < rounds; ++round) {
        // The two programs take turns within a round, so a slow spell of the machine tends to fall
        // on both halves of a pair and mostly cancels in the ratio.
        const ToolRun run = runTool(program, words);
        const ToolRun split = runTool(reference, referenceWords);
        // One failed run discards the rounds already measured too, so a median is always taken
        // over the full number of pairs.
        if (run.status != 0 || split.status != 0) {
            return std::nullopt;
        }
        columns[0].push_back(run.seconds);
        columns[1].push_back(run.peakMiB);
        columns[2].push_back(split.seconds);
        columns[3].push_back(split.peakMiB);
        columns[4].push_back(run.seconds / split.seconds);
        columns[5].push_back(run.peakMiB / split.peakMiB);
    }
    return SideBySide{median(columns[0]), median(columns[1]), median(columns[2]),
                      median(columns[3]), median(columns[4]), median(columns[5])};
}

} // namespace

int main() {
    const QString mawk = QStandardPaths::findExecutable(QStringLiteral("mawk"));
    const QString cat = QStandardPaths::findExecutable(QStringLiteral("cat"));
    if (mawk.isEmpty() || cat.isEmpty()) {
        std::printf("no mawk here (scripts/install-deps.sh installs it), nothing measured\n");
        // Success, because a missing tool means there is nothing to compare with, not that the
        // benchmark failed.
        return 0;
    }
    QTemporaryDir temp;
    const QString folder = temp.filePath("feed");
    const QString zip = temp.filePath("feed.zip");
    // The order matters and each step stops the rest on failure: the folder must exist before the
    // feed is written, and the feed before it is zipped.
    if (!temp.isValid() || !QDir().mkpath(folder) || !writeFeed(folder) || !zipFeed(folder, zip)) {
        std::fprintf(stderr, "cannot make the feed in %s\n", qPrintable(temp.path()));
        return 1;
    }
    ::malloc_trim(0);
    const QString stopTimes = folder + "/stop_times.txt";
    const double fileMiB = double(QFile(stopTimes).size()) / (1024 * 1024);
    const QByteArray mawkPath = QFile::encodeName(mawk);
    const QByteArray stopTimesPath = QFile::encodeName(stopTimes);
    // Adding up NF makes mawk split each line. The file has 2 000 001 lines with the header, of 6
    // fields each, so the sum is 12 000 006.
    const std::vector<QByteArray> fieldSplit{"-F,", "{n += NF} END {print n}", stopTimesPath};
    const std::string splitting = "mawk -F, splitting stop_times.txt into fields";
    // Here mawk is the measured program and cat its reference; in the loop below mawk becomes the
    // reference.
    const std::optional<SideBySide> mawkAndCat =
        sideBySide(kRounds, mawkPath.constData(), fieldSplit, QFile::encodeName(cat).constData(),
                   {stopTimesPath});
    if (!mawkAndCat) {
        std::fprintf(stderr, "mawk or cat failed on %s\n", stopTimesPath.constData());
        return 1;
    }
    const std::string pairs = " (median of " + std::to_string(kRounds) + " pairs)";
    fareboard::bench::printRow(splitting + ", time" + pairs, mawkAndCat->seconds, "s",
                               "cat of the same file", mawkAndCat->referenceSeconds,
                               mawkAndCat->timeRatio);

    const std::string timeOfPairs = "time" + pairs;
    const std::string memoryOfPairs = "peak memory" + pairs;
    // T49999, the trip written last, so its lines are found only at the end of stop_times.txt.
    const QByteArray lastTrip = "T" + QByteArray::number(kTrips - 1);
    const QByteArray out = QFile::encodeName(temp.filePath("out"));
    QDir().mkpath(temp.filePath("out"));
    for (const QString& feed : {folder, zip}) {
        const QByteArray path = QFile::encodeName(feed);
        const std::string kind = feed == zip ? "zipped" : "unpacked";
        const struct {
            std::string what;
            std::vector<QByteArray> words;
        } commands[] = {
            {"--list", {"gtfs", path, "--list"}},
            {"--trip", {"gtfs", path, "--trip", lastTrip, "--route", "1", out}},
        };
        for (const auto& command : commands) {
            // The reference splits the unpacked file for both feeds, so the zipped feed's ratios
            // also contain the cost of unpacking.
            const std::optional<SideBySide> runs =
                sideBySide(kRounds, HY3TOOL_PATH, command.words, mawkPath.constData(), fieldSplit);
            if (!runs) {
                std::fprintf(stderr, "hy3tool gtfs %s or mawk failed\n", command.what.c_str());
                return 1;
            }
            std::string figure = "hy3tool gtfs ";
            figure.append(command.what).append(", ").append(kind).append(" feed, ");
            fareboard::bench::printRow(figure + timeOfPairs, runs->seconds, "s", splitting,
                                       runs->referenceSeconds, runs->timeRatio);
            fareboard::bench::printRow(figure + memoryOfPairs, runs->peakMiB, "MiB", splitting,
                                       runs->referencePeakMiB, runs->memoryRatio);
            // No ratio is passed here, unlike in the two rows above, because the file's size is a
            // fixed figure and not a run paired with each round.
            fareboard::bench::printRow(figure + "peak memory", runs->peakMiB, "MiB",
                                       "stop_times.txt's size", fileMiB);
        }
    }
    return 0;
}
