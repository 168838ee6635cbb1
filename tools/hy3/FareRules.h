// FareRules: the prices a GTFS feed's fare rules give a ride.
#pragma once

#include "FeedFiles.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace fareboard::hy3 {

// The prices a ride may cost, lowest first, each once; empty where no rule applies.
using Prices = std::vector<int16_t>;

// The one fare of a feed that has no fare rules: GTFS applies it to every ride.
struct FlatFare {
    QString id;
    int16_t price = 0;
};

// A feed's fares: fare_rules.txt names by route and by origin and destination zone which fare
// of fare_attributes.txt applies. Rules that name zones passed through (contains_id) are not
// used: a fare cell shows one boarding and one alighting stop.
class FareRules {
public:
    // Both files are optional (a feed without fares gives no fare). Throws FeedError for a rule
    // of an unknown fare, a price that is not a whole number of yen in 0 … 32767, a file that
    // cannot be read.
    explicit FareRules(FeedFiles& files);

    // The zones of a ride's boarding and alighting stops, named at each call: fares are priced
    // one way.
    struct ZoneRide {
        QString origin;
        QString destination;
    };

    // The prices on `route` from a stop in zone `ride.origin` to one in `ride.destination`. A
    // rule naming the route wins over one for every route; then one naming both zones over one
    // naming one, over one naming none. Rules alike give several prices (a loop line calls at
    // a stop twice, and the feed prices both rides between two zones); which one a rider pays
    // is the caller's to choose. A flat fare gives its price to every ride.
    Prices prices(const QString& route, const ZoneRide& ride) const;

    // Set when fare_rules.txt has no rule and fare_attributes.txt exactly one fare.
    const std::optional<FlatFare>& flatFare() const { return m_flat; }

private:
    struct Rule {
        QString route; // empty: every route
        int16_t price = 0;
    };
    void readPrices(FeedFiles& files, QHash<QString, int16_t>& prices);

    // By origin and destination zone, each empty where the rule names none.
    QHash<std::pair<QString, QString>, std::vector<Rule>> m_rules;
    std::optional<FlatFare> m_flat;
};

} // namespace fareboard::hy3
