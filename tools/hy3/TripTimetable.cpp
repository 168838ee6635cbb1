// The timetable of an imported trip (NUMBERtt.csv), from the times of stop_times.txt.
#include "TripTimetable.h"

#include "Hy3Messages.h"

namespace fareboard::hy3 {

namespace {

const QString kStopTimes = QStringLiteral("stop_times.txt");

// A result without rows and with a single warning. Problems with the times are returned this way,
// not thrown.
TripTimetable without(const QString& warning) {
    return {std::nullopt, {message(Msg::Warning, warning)}};
}

} // namespace

// `calls` covers the whole trip, while `rows` holds only the part, one per stop from `part.first`
// on.
TripTimetable TripTimetable::of(const TripCalls& calls, const TripPart& part,
                                const std::vector<FareRow>& rows, const QString& tripId,
                                const QString& label) {
    if (!calls.hasTimes) {
        return without(message(Msg::TimetableNoTimes, label));
    }
    // Every call of the trip is parsed, also outside the part, because the spreading below works
    // on the whole trip. One unreadable time anywhere therefore gives up the timetable.
    std::vector<TimetableRow> trip;
    for (const CallTimes& call : calls.times) {
        TimetableRow row;
        for (const auto& [text, time] :
             {std::pair{&call.arrival, &row.arrival}, std::pair{&call.departure, &row.departure}}) {
            // A time not given is no error; it stays unset in the row.
            if (text->isEmpty()) {
                continue;
            }
            *time = Timetable::parseTime(*text);
            if (!*time) {
                return without(message(Msg::TimetableBadTime, label, kStopTimes, call.line, *text));
            }
        }
        trip.push_back(row);
    }
    const std::vector<StopTime> spread = Timetable::spread(trip);
    if (spread.empty()) {
        return without(message(Msg::TimetableNoEnds, label, tripId));
    }
    std::vector<TimetableRow> partRows;
    for (size_t s = part.first; s <= part.last; ++s) {
        TimetableRow row = trip[s];
        row.stopName = rows[s - part.first].StopName;
        // Times are filled in only where an end has neither; a single given time is kept as it is.
        // Stops between the ends stay empty.
        if ((s == part.first || s == part.last) && !row.arrival && !row.departure) {
            row.arrival = spread[s].arrival;
            row.departure = spread[s].departure;
        }
        partRows.push_back(row);
    }
    // Read back as the simulator reads it, so that what is written is taken.
    const Timetable check = Timetable::parse(Timetable::write(partRows));
    if (!check.isSound()) {
        const int line = check.problems().front().line;
        const int call = line >= 2 ? int(part.first) + line - 2 : int(part.first);
        return without(message(Msg::TimetableBackwards, label, kStopTimes,
                               calls.times[size_t(call)].line, tripId));
    }
    return {std::move(partRows), {}};
}

} // namespace fareboard::hy3
