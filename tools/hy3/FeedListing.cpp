#include "FeedListing.h"

#include "Hy3Messages.h"
#include "TerminalTable.h"

namespace fareboard::hy3 {

namespace {

const QString kIndent = QStringLiteral("  ");

QString orDash(const QString& text) {
    return text.isEmpty() ? QStringLiteral("-") : text;
}

QStringList patternRow(const FeedCatalog& catalog, const StopPattern& pattern) {
    const auto name = [&](int stop) { return catalog.stops()[size_t(stop)].name; };
    return {orDash(pattern.direction),
            orDash(pattern.headsign),
            QString::number(pattern.stops.size()),
            QString::number(pattern.trips),
            name(pattern.stops.front()),
            name(pattern.stops.back()),
            catalog.trips()[size_t(pattern.exampleTrip)].id};
}

QStringList heading() {
    return {text(Msg::ListHeadDirection), text(Msg::ListHeadHeadsign), text(Msg::ListHeadStops),
            text(Msg::ListHeadTrips),     text(Msg::ListHeadFirst),    text(Msg::ListHeadLast),
            text(Msg::ListHeadExample)};
}

} // namespace

QStringList feedListing(const FeedCatalog& catalog, const std::vector<StopPattern>& patterns,
                        const QString& label) {
    QStringList lines;
    auto next = patterns.begin();
    for (size_t r = 0; r < catalog.routes().size(); ++r) {
        const FeedRoute& route = catalog.routes()[r];
        lines.append(message(Msg::ListRoute, route.id, route.shortName, route.longName).trimmed());
        std::vector<QStringList> rows{heading()};
        for (; next != patterns.end() && next->route == int(r); ++next) {
            rows.push_back(patternRow(catalog, *next));
        }
        lines.append(rows.size() > 1 ? alignedRows(rows, kIndent)
                                     : QStringList{text(Msg::ListNoTrips)});
    }
    lines.append(message(Msg::ListSummary, label, catalog.routes().size(), catalog.trips().size(),
                         patterns.size()));
    return lines;
}

} // namespace fareboard::hy3
