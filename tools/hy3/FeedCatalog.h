// FeedCatalog: what a GTFS feed says of its routes, stops and fares.
#pragma once

#include "FeedFiles.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <vector>

namespace fareboard::hy3 {

struct FeedStop {
    QString id;
    QString name;    // a "ja" translation where the feed has one, else stops.txt's
    QString zone;    // the fare zone
    QString reading; // the "ja-Hrkt" reading, empty where the feed has none
};

// Whose name a stop that stands in a station (a pole, a platform) is given: the station's,
// which riders see and hear, or its own ("川崎駅西口59番のりば").
enum class StopNaming { Stations, Poles };

struct FeedRoute {
    QString id;
    QString shortName;
    QString longName;
};

struct FeedTrip {
    QString id;
    int route = -1; // index into routes()
    QString headsign;
    QString direction;
};

// The small tables of a feed, whole: its routes, trips and stops (with their translated names
// and readings). stop_times.txt is left to the readers that stream it.
class FeedCatalog {
public:
    // Throws FeedError for a missing table or column, a trip of an unknown route, a file that
    // cannot be read. A stop whose parent_station is not in stops.txt keeps its own name.
    explicit FeedCatalog(FeedFiles& files, StopNaming naming = StopNaming::Stations);

    const std::vector<FeedRoute>& routes() const { return m_routes; }
    const std::vector<FeedTrip>& trips() const { return m_trips; }
    const std::vector<FeedStop>& stops() const { return m_stops; }
    // The index of the stop or trip of that id, -1 when the feed has none.
    int stopIndex(const QString& id) const { return m_stopIndex.value(id, -1); }
    int tripIndex(const QString& id) const { return m_tripIndex.value(id, -1); }
    // The same for an id as its UTF-8 bytes, looked up without decoding them.
    int stopIndex(QByteArrayView utf8Id) const;

private:
    void readRoutes(FeedFiles& files);
    void readTrips(FeedFiles& files);
    void readStops(FeedFiles& files, std::vector<QString>& parents);
    void readTranslations(FeedFiles& files);
    void nameAfterStations(const std::vector<QString>& parents);

    std::vector<FeedRoute> m_routes;
    std::vector<FeedTrip> m_trips;
    std::vector<FeedStop> m_stops;
    QHash<QString, int> m_routeIndex;
    QHash<QString, int> m_tripIndex;
    QHash<QString, int> m_stopIndex;
    QHash<QByteArray, int> m_stopOfBytes; // the same by the ids' UTF-8
};

} // namespace fareboard::hy3
