// FeedCatalog: a feed's routes, stops, names, readings and fares read.
#include "FeedCatalog.h"

#include "FeedError.h"
#include "FeedTable.h"
#include "Hy3Messages.h"

namespace fareboard::hy3 {

namespace {

// A stop name's translations that matter here: the Japanese name and its kana reading.
struct StopTranslation {
    QString name;
    QString reading;
};

// A language, then the text in it, the order of translations.txt's columns.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void note(StopTranslation& translation, const QString& language, const QString& text) {
    if (language.compare(u"ja", Qt::CaseInsensitive) == 0) {
        translation.name = text;
    } else if (language.compare(u"ja-Hrkt", Qt::CaseInsensitive) == 0) {
        translation.reading = text;
    }
}

QString orElse(const QString& first, const QString& second) {
    return first.isEmpty() ? second : first;
}

} // namespace

FeedCatalog::FeedCatalog(FeedFiles& files, StopNaming naming) {
    readRoutes(files);
    readTrips(files);
    std::vector<QString> parents;
    readStops(files, parents);
    readTranslations(files);
    if (naming == StopNaming::Stations) {
        nameAfterStations(parents);
    }
}

void FeedCatalog::readRoutes(FeedFiles& files) {
    enum { Id, Short, Long };
    FeedTable table(
        files, QStringLiteral("routes.txt"), true,
        {{u"route_id", true}, {u"route_short_name", false}, {u"route_long_name", false}});
    while (table.next()) {
        const QString id = table.at(Id);
        if (!m_routeIndex.contains(id)) {
            m_routeIndex.insert(id, int(m_routes.size()));
            m_routes.push_back({id, table.at(Short), table.at(Long)});
        }
    }
}

void FeedCatalog::readTrips(FeedFiles& files) {
    enum { Route, Id, Headsign, Direction };
    FeedTable table(files, QStringLiteral("trips.txt"), true,
                    {{u"route_id", true},
                     {u"trip_id", true},
                     {u"trip_headsign", false},
                     {u"direction_id", false}});
    while (table.next()) {
        const QString id = table.at(Id);
        const int route = m_routeIndex.value(table.at(Route), -1);
        if (route < 0) {
            throw FeedError(
                message(Msg::TripRouteUnknown, table.label(), table.line(), id, table.at(Route)));
        }
        if (!m_tripIndex.contains(id)) {
            m_tripIndex.insert(id, int(m_trips.size()));
            m_trips.push_back({id, route, table.at(Headsign), table.at(Direction)});
        }
    }
}

// `parents` gets each stop's parent_station, empty where it has none.
void FeedCatalog::readStops(FeedFiles& files, std::vector<QString>& parents) {
    enum { Id, Name, Zone, Parent };
    FeedTable table(files, QStringLiteral("stops.txt"), true,
                    {{u"stop_id", true},
                     {u"stop_name", true},
                     {u"zone_id", false},
                     {u"parent_station", false}});
    while (table.next()) {
        const QString id = table.at(Id);
        if (!m_stopIndex.contains(id)) {
            m_stopIndex.insert(id, int(m_stops.size()));
            m_stopOfBytes.insert(table.bytes(Id).toByteArray(), int(m_stops.size()));
            m_stops.push_back({id, table.at(Name), table.at(Zone), {}});
            parents.push_back(table.at(Parent));
        }
    }
}

int FeedCatalog::stopIndex(QByteArrayView utf8Id) const {
    // A key over the bytes where they lie, so a lookup copies nothing.
    return m_stopOfBytes.value(QByteArray::fromRawData(utf8Id.data(), utf8Id.size()), -1);
}

// A stop in a station takes the station's name and reading; its fare zone stays its own, as
// fares go by the stop.
void FeedCatalog::nameAfterStations(const std::vector<QString>& parents) {
    const std::vector<FeedStop> own = m_stops;
    for (size_t s = 0; s < m_stops.size(); ++s) {
        const int parent = parents[s].isEmpty() ? -1 : stopIndex(parents[s]);
        if (parent >= 0) {
            m_stops[s].name = own[size_t(parent)].name;
            m_stops[s].reading = own[size_t(parent)].reading;
        }
    }
}

// Both layouts a GTFS-JP feed may have: the current one (a stop's name picked by table, field
// and stop id or the name itself) and the older one, where trans_id is the name translated.
void FeedCatalog::readTranslations(FeedFiles& files) {
    enum { Table, Field, Language, Text, RecordId, FieldValue, TransId, Lang };
    FeedTable table(files, QStringLiteral("translations.txt"), false,
                    {{u"table_name", false},
                     {u"field_name", false},
                     {u"language", false},
                     {u"translation", false},
                     {u"record_id", false},
                     {u"field_value", false},
                     {u"trans_id", false},
                     {u"lang", false}});
    QHash<QString, StopTranslation> byId;
    QHash<QString, StopTranslation> byName;
    while (table.next()) {
        if (!table.has(Table)) {
            note(byName[table.at(TransId)], table.at(Lang), table.at(Text));
        } else if (table.at(Table) == u"stops" && table.at(Field) == u"stop_name") {
            StopTranslation& translation = table.at(RecordId).isEmpty()
                                               ? byName[table.at(FieldValue)]
                                               : byId[table.at(RecordId)];
            note(translation, table.at(Language), table.at(Text));
        }
    }
    for (FeedStop& stop : m_stops) {
        const StopTranslation ofId = byId.value(stop.id);
        const StopTranslation ofName = byName.value(stop.name);
        stop.reading = orElse(ofId.reading, ofName.reading);
        stop.name = orElse(orElse(ofId.name, ofName.name), stop.name);
    }
}

} // namespace fareboard::hy3
