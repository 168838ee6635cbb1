#pragma once

#include "FeedFiles.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace fareboard::hy3 {

// A feed's fares: fare_rules.txt names by route and by origin and destination zone which fare
// of fare_attributes.txt applies. Rules that name zones passed through (contains_id) are not
// used: a fare cell shows one boarding and one alighting stop.
class FareRules {
public:
    // Both files are optional (a feed without fares gives no fare). Throws FeedError for a rule
    // of an unknown fare, a price that is not a whole number of yen in 0 … 32767, a file that
    // cannot be read.
    explicit FareRules(FeedFiles& files);

    // The fare on `route` from a stop in zone `origin` to one in zone `destination`, nothing
    // when no rule applies. A rule naming the route wins over one for every route; then one
    // naming both zones over one naming one, over one naming none. Of rules alike the cheapest
    // applies, as a rider would pay.
    std::optional<int16_t> fare(const QString& route, const QString& origin,
                                const QString& destination) const;

private:
    struct Rule {
        QString route; // empty: every route
        int16_t price = 0;
    };
    void readPrices(FeedFiles& files, QHash<QString, int16_t>& prices);

    // By origin and destination zone, each empty where the rule names none.
    QHash<std::pair<QString, QString>, std::vector<Rule>> m_rules;
};

} // namespace fareboard::hy3
