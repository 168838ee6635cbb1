// RouteTimetable: the route's timetable file read, matched and judged.
#include "core/trip/RouteTimetable.h"

#include <QFileInfo>

namespace fareboard {

RouteTimetable RouteTimetable::forRoute(const QString& fareFolder, const QString& routeFileNo,
                                        const std::vector<QString>& stopNames) {
    RouteTimetable route;
    // The parts are joined without a separator, so fareFolder must end with its own: "fare/" and
    // "12" give "fare/12tt.csv".
    route.path = fareFolder + routeFileNo + Timetable::kFileSuffix;
    Timetable timetable = Timetable::read(route.path);
    const QString label = QFileInfo(route.path).fileName();
    if (const std::optional<AppError>& error = timetable.error()) {
        // Only a missing file leaves the kind at None; other read errors refuse the timetable.
        if (error->number() == ErrorNumber::FileNotFound) {
            return route;
        }
        route.kind = Kind::Refused;
        route.problems.append(label + QStringLiteral(": ") + error->description());
        return route;
    }
    if (timetable.isSound()) {
        timetable.matchRoute(stopNames);
    }
    // Soundness is asked again because matchRoute may have added problems of its own to a
    // timetable that parsed well.
    if (!timetable.isSound()) {
        route.kind = Kind::Refused;
        route.problems = timetable.describeAll(label);
        return route;
    }
    route.kind = Kind::Usable;
    route.times = timetable.times();
    return route;
}

} // namespace fareboard
