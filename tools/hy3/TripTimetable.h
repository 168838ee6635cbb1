// The timetable of an imported trip (NUMBERtt.csv), from the times of stop_times.txt.
#pragma once

#include "StopTimes.h"
#include "TripImport.h"
#include "core/trip/Timetable.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace fareboard::hy3 {

// The rows of the imported part's timetable, with the names the fare data shows: the times as
// the feed gives them, empty where it gives none, except at the part's two ends, which take
// the times the feed's times around them spread to. None, with a warning saying why, where the
// feed's times cannot make a timetable the simulator takes (none at all, one that is no time,
// none at the trip's ends, times going backwards); the route's other files are made all the
// same.
struct TripTimetable {
    std::optional<std::vector<TimetableRow>> rows;
    QStringList warnings;

    static TripTimetable of(const TripCalls& calls, const TripPart& part,
                            const std::vector<FareRow>& rows, const QString& tripId,
                            const QString& label);
};

} // namespace fareboard::hy3
