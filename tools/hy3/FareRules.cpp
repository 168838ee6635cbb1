// The fares of a GTFS feed: the prices its rules give a ride.
#include "FareRules.h"

#include "FeedError.h"
#include "FeedTable.h"
#include "Hy3Messages.h"

#include <algorithm>
#include <limits>

namespace fareboard::hy3 {

namespace {

// "210" or "210.0": feeds write yen with or without a fraction, which must then be zero.
std::optional<int16_t> yen(const QString& text) {
    QStringView whole = QStringView(text).trimmed();
    // The part after the point must be all zeros. An empty part passes too, so "210." reads as
    // 210, while "210.5" is refused rather than rounded.
    if (const qsizetype point = whole.indexOf(u'.'); point >= 0) {
        const QStringView fraction = whole.sliced(point + 1);
        if (!std::all_of(fraction.begin(), fraction.end(), [](QChar c) { return c == u'0'; })) {
            return std::nullopt;
        }
        whole = whole.first(point);
    }
    bool ok = false;
    const uint value = whole.toUInt(&ok);
    // The first character must be a digit because the number parser alone would take a leading
    // plus sign. The upper bound keeps the cast below from wrapping: "40000" is refused, as it
    // exceeds 32767.
    if (!ok || whole.isEmpty() || !whole.front().isDigit() ||
        value > uint(std::numeric_limits<int16_t>::max())) {
        return std::nullopt;
    }
    return int16_t(value);
}

// How closely a rule fits a ride: the route first, then each zone it names.
int closeness(bool namesRoute, const std::pair<QString, QString>& zones) {
    // The route weighs 4 because both zones together reach only 2. A rule naming just the route
    // (4) therefore beats one naming just both zones (2), and a route with one zone gives 5.
    return (namesRoute ? 4 : 0) + (zones.first.isEmpty() ? 0 : 1) +
           (zones.second.isEmpty() ? 0 : 1);
}

} // namespace

FareRules::FareRules(FeedFiles& files) {
    QHash<QString, int16_t> prices;
    // Prices come first because each rule below is turned from a fare id into its price at once;
    // the ids are not kept in m_rules.
    readPrices(files, prices);
    enum { Fare, Route, Origin, Destination, Contains };
    FeedTable table(files, QStringLiteral("fare_rules.txt"), false,
                    {{u"fare_id", true},
                     {u"route_id", false},
                     {u"origin_id", false},
                     {u"destination_id", false},
                     {u"contains_id", false}});
    bool hasRules = false;
    while (table.next()) {
        const auto price = prices.constFind(table.at(Fare));
        if (price == prices.cend()) {
            throw FeedError(
                message(Msg::FareIdUnknown, table.label(), table.line(), table.at(Fare)));
        }
        // A rule with contains_id is left out of the lookup, but its fare id has been checked and
        // it still counts as a rule. A feed with only such rules therefore gets no flat fare, and
        // its rides have no price.
        if (table.at(Contains).isEmpty()) {
            m_rules[{table.at(Origin), table.at(Destination)}].push_back({table.at(Route), *price});
        }
        hasRules = true;
    }
    // With two or more fares and no rules nothing says which one applies, so m_flat stays unset
    // and prices() returns an empty list.
    if (!hasRules && prices.size() == 1) {
        m_flat = FlatFare{prices.begin().key(), prices.begin().value()};
    }
}

void FareRules::readPrices(FeedFiles& files, QHash<QString, int16_t>& prices) {
    enum { Fare, Price };
    FeedTable table(files, QStringLiteral("fare_attributes.txt"), false,
                    {{u"fare_id", true}, {u"price", true}});
    while (table.next()) {
        const std::optional<int16_t> price = yen(table.at(Price));
        if (!price) {
            throw FeedError(message(Msg::FarePriceInvalid, table.label(), table.line(),
                                    table.at(Fare), table.at(Price)));
        }
        // A fare_id that appears twice keeps the price of its later line, since insert replaces
        // the value.
        prices.insert(table.at(Fare), *price);
    }
}

Prices FareRules::prices(const QString& route, const ZoneRide& ride) const {
    const QString& origin = ride.origin;
    const QString& destination = ride.destination;
    if (m_flat) {
        return {m_flat->price};
    }
    Prices best;
    int bestCloseness = -1;
    // The keys a matching rule can be stored under, an empty string standing for a zone not named.
    // When the ride itself has an empty zone some of these keys coincide and the same rules are
    // visited again, which the removal of duplicates below absorbs.
    for (const std::pair<QString, QString>& zones :
         {std::pair{origin, destination}, std::pair{origin, QString()},
          std::pair{QString(), destination}, std::pair{QString(), QString()}}) {
        const auto rules = m_rules.constFind(zones);
        if (rules == m_rules.cend()) {
            continue;
        }
        for (const Rule& rule : *rules) {
            if (!rule.route.isEmpty() && rule.route != route) {
                continue;
            }
            const int fit = closeness(!rule.route.isEmpty(), zones);
            // A closer rule discards what was gathered so far; an equally close one adds to it. A
            // rule for the origin alone and one for the destination alone both score 1, so prices
            // 210 and 180 are both kept and returned as 180, 210.
            if (fit > bestCloseness) {
                best.clear();
                bestCloseness = fit;
            }
            if (fit == bestCloseness) {
                best.push_back(rule.price);
            }
        }
    }
    // Sorting must come first, as unique drops only equal neighbours.
    std::sort(best.begin(), best.end());
    best.erase(std::unique(best.begin(), best.end()), best.end());
    return best;
}

} // namespace fareboard::hy3
