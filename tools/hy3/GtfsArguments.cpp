// The reading of hy3tool gtfs's words.
#include "GtfsArguments.h"

#include "Hy3Messages.h"

#include <algorithm>

namespace fareboard::hy3 {

namespace {

// Sorts the words in one pass into options and plain words, and judges them only once all are
// read, so their order does not matter. A listing needs one plain word and no trip, route or stop;
// an import needs two, with a trip, a route and no empty stop. Anything else leaves a text in
// `problem`, which callers must test first.
constexpr qsizetype kRouteDigits = 5;

bool isRouteNumber(const QString& word) {
    return !word.isEmpty() && word.size() <= kRouteDigits &&
           std::all_of(word.begin(), word.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Takes the value after an option, or leaves `value` as it is where none follows.
void takeValue(const QStringList& words, qsizetype& i, QString& value) {
    // The next word is taken whatever it looks like: after "--trip --list" the trip is "--list"
    // and no listing is asked for.
    if (i + 1 < words.size()) {
        value = words[++i];
    }
}

} // namespace

GtfsArguments GtfsArguments::parse(const QStringList& words) {
    GtfsArguments arguments;
    QStringList plain;
    bool hasTrip = false;
    bool hasRoute = false;
    bool emptyStop = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (words[i] == u"--list") {
            arguments.list = true;
        } else if (words[i] == u"--trip") {
            hasTrip = true;
            takeValue(words, i, arguments.trip);
        } else if (words[i] == u"--route") {
            hasRoute = true;
            takeValue(words, i, arguments.route);
        } else if (words[i] == u"--from" || words[i] == u"--to") {
            std::optional<QString>& stop = words[i] == u"--from" ? arguments.from : arguments.to;
            // Made present before its value is read, so a last word "--from" gives an empty stop,
            // which is refused, and not an absent one.
            stop.emplace();
            takeValue(words, i, *stop);
            emptyStop = emptyStop || stop->isEmpty();
        } else if (words[i] == u"--no-fares") {
            arguments.noFares = true;
        } else if (words[i] == u"--pole-names") {
            arguments.naming = StopNaming::Poles;
        } else {
            plain.append(words[i]);
        }
    }
    const bool part = arguments.from || arguments.to;
    // An unknown option counts as a plain word, so "FEED --list --other" has two and is refused.
    const bool listing = arguments.list && !hasTrip && !hasRoute && !part && plain.size() == 1;
    const bool importing = !arguments.list && hasTrip && hasRoute && plain.size() == 2 &&
                           !arguments.trip.isEmpty() && !emptyStop;
    if (!listing && !importing) {
        arguments.problem = message(Msg::WrongArguments, QStringLiteral("gtfs"));
    } else if (importing && !isRouteNumber(arguments.route)) {
        arguments.problem = message(Msg::RouteNumberInvalid, arguments.route);
    }
    arguments.feed = plain.value(0);
    arguments.outFolder = plain.value(1);
    return arguments;
}

} // namespace fareboard::hy3
