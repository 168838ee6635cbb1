// hy3tool gtfs: a route's fare data, broadcast data and fare table from a GTFS-JP feed.

#include "BroadcastCsv.h"
#include "FareCsv.h"
#include "FareRules.h"
#include "FeedCatalog.h"
#include "FeedError.h"
#include "FeedFiles.h"
#include "FeedListing.h"
#include "GtfsArguments.h"
#include "Hy3Messages.h"
#include "Hy3Tool.h"
#include "SplitNames.h"
#include "StopTimes.h"
#include "TripImport.h"
#include "TripTimetable.h"
#include "core/fares/DataIo.h"
#include "core/fares/FareFileFormat.h"
#include "core/platform/AppError.h"
#include "core/platform/WholeFileWrite.h"
#include "core/speech/ReadingsList.h"
#include "core/trip/Timetable.h"

#include <QDir>
#include <QFileInfo>

#include <memory>
#include <optional>

namespace fareboard::hy3 {

namespace {

// The feed's fares, unless the user asked for none: then the fare files are not even read,
// so a damaged one does not stop the names and announcements. A fault of the fare files says
// so.
std::optional<FareRules> faresOf(FeedFiles& files, const GtfsArguments& arguments) {
    if (arguments.noFares) {
        return std::nullopt;
    }
    try {
        return FareRules(files);
    } catch (const FeedError& error) {
        throw FeedError(message(Msg::FareFileFault, error.message()));
    }
}

// What a commit that stopped part-way left, as the user reads it.
QString partlyWritten(const FilesPartlyReplaced& failure) {
    if (failure.replaced.isEmpty()) {
        return message(Msg::FilesPutBack, failure.failed, failure.description(),
                       failure.restored.join(QStringLiteral("、")));
    }
    QStringList replaced;
    for (qsizetype i = 0; i < failure.replaced.size(); ++i) {
        replaced.append(failure.keptAs[i].isEmpty()
                            ? message(Msg::ReplacedWasNew, failure.replaced[i])
                            : message(Msg::ReplacedKeptAs, failure.replaced[i], failure.keptAs[i]));
    }
    return message(Msg::FilesLeftReplaced, failure.failed, failure.description(),
                   replaced.join(QStringLiteral("、")),
                   (failure.restored + failure.unchanged).join(QStringLiteral("、")));
}

} // namespace

int Hy3Tool::gtfs(const QStringList& words) {
    const GtfsArguments arguments = GtfsArguments::parse(words);
    if (arguments.problem) {
        return badUsage(*arguments.problem);
    }
    try {
        return arguments.list ? listFeed(arguments) : importTrip(arguments);
    } catch (const FeedError& error) {
        say(m_err, error.message());
        return BadInput;
    }
}

int Hy3Tool::listFeed(const GtfsArguments& arguments) {
    const std::unique_ptr<FeedFiles> files = FeedFiles::open(arguments.feed);
    const FeedCatalog catalog(*files, arguments.naming);
    const std::optional<FareRules> fares = faresOf(*files, arguments);
    const std::vector<StopPattern> patterns = StopTimes::patterns(*files, catalog);
    sayAll(m_out, feedListing(catalog, fares ? &*fares : nullptr, patterns, arguments.feed));
    return Success;
}

// Every output is made in memory first and checked as `encode` would read it back, so the
// table written can be edited and encoded again to the same fare data, and the timetable as the
// simulator reads it; then the files are written together or not at all.
int Hy3Tool::importTrip(const GtfsArguments& arguments) {
    const std::unique_ptr<FeedFiles> files = FeedFiles::open(arguments.feed);
    const FeedCatalog catalog(*files, arguments.naming);
    const int trip = catalog.tripIndex(arguments.trip);
    if (trip < 0) {
        throw FeedError(message(Msg::UnknownTrip, arguments.feed, arguments.trip));
    }
    const std::optional<FareRules> fares = faresOf(*files, arguments);
    const TripCalls calls = StopTimes::ofTrip(*files, catalog, arguments.trip);
    const TripPart part =
        TripPart::of(catalog, trip, calls.stops, arguments.from, arguments.to, arguments.feed);
    const TripImport import =
        TripImport::of(catalog, fares ? &*fares : nullptr, trip, calls.stops, part, arguments.feed);
    const TripTimetable timetable =
        TripTimetable::of(calls, part, import.rows, arguments.trip, arguments.feed);

    const QDir folder(arguments.outFolder);
    const QString base = DataIo::RouteFileNo(arguments.route);
    const QString csvPath = folder.filePath(base + QStringLiteral(".csv"));
    const QString hy3Path = folder.filePath(base + QStringLiteral(".hy3"));
    const QString tpPath = folder.filePath(base + QStringLiteral("tp.csv"));
    const QString ttPath = folder.filePath(base + Timetable::kFileSuffix);
    const QString readingsPath = folder.filePath(kReadingsFile);
    const QByteArray table = FareCsv::write(import.rows);
    const FareCsv csv = FareCsv::read(table, csvPath);
    const FareFileEncoding encoding = encodeFareFile(csv.rows);
    if (!csv.problems.isEmpty() || encoding.error) {
        sayAll(m_err, csv.problems);
        return BadInput;
    }
    if (fares && fares->flatFare()) {
        say(m_err, message(Msg::Note, message(Msg::FlatFare, arguments.feed, fares->flatFare()->id,
                                              fares->flatFare()->price)));
    }
    sayAll(m_err, import.notes);
    sayAll(m_err, import.warnings);
    sayAll(m_err, timetable.warnings);
    sayAll(m_err, csv.warnings);
    sayAll(m_err, splitNameWarnings(csv.rows, csvPath));
    // The feed's readings go into the folder's readings list, after the user's lines, which
    // stay as they are; a name the list holds already keeps its line.
    QByteArray readings;
    if (QFileInfo::exists(readingsPath)) {
        const std::optional<QByteArray> bytes = readInput(readingsPath, ReadingsList::kMaxBytes);
        if (!bytes) {
            return BadInput;
        }
        readings = *bytes;
    }
    int added = 0;
    const QByteArray withReadings = ReadingsList::withAdded(readings, import.readings, &added);
    std::vector<WholeFile> outputs{
        {tpPath, broadcastCsv(import.announcements)}, {hy3Path, encoding.bytes}, {csvPath, table}};
    if (timetable.rows) {
        outputs.push_back({ttPath, Timetable::write(*timetable.rows)});
    }
    if (added > 0) {
        outputs.push_back({readingsPath, withReadings});
    }
    try {
        writeWholeFiles(outputs, m_replacement);
    } catch (const FilesPartlyReplaced& failure) {
        say(m_err, partlyWritten(failure));
        return BadInput;
    } catch (const AppError& error) {
        say(m_err, message(Msg::CannotWrite, arguments.outFolder, error.description()));
        return BadInput;
    }
    say(m_out, message(Msg::Written, hy3Path, csv.rows.size()));
    say(m_out, message(Msg::Written, csvPath, csv.rows.size()));
    say(m_out, message(Msg::WrittenAnnouncements, tpPath, import.announcements.size()));
    if (timetable.rows) {
        const std::vector<StopTime> times = Timetable::spread(*timetable.rows);
        say(m_out, message(Msg::WrittenTimetable, ttPath, times.size(),
                           Timetable::timeText(times.front().departure),
                           Timetable::timeText(times.back().arrival)));
    }
    if (added > 0) {
        say(m_out, message(Msg::ReadingsAdded, readingsPath, added));
    }
    return Success;
}

} // namespace fareboard::hy3
