// RouteTimetable: the timetable an automatic run of the route shown takes, or why none.
#pragma once

#include "core/trip/Timetable.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace fareboard {

// The timetable beside a route's fare data (fare folder + route number + "tt.csv"), read and
// matched against the route's stops when a run starts.
struct RouteTimetable {
    enum class Kind {
        None,    // no such file: the run steps at its interval
        Usable,  // times: one per row
        Refused, // problems: what is wrong, a line each, naming the file and its line
    };

    Kind kind = Kind::None;
    QString path;
    std::vector<StopTime> times;
    QStringList problems;

    static RouteTimetable forRoute(const QString& fareFolder, const QString& routeFileNo,
                                   const std::vector<QString>& stopNames);
};

} // namespace fareboard
