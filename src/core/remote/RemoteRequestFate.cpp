/*
 * Sorts a request into a route or a refusal, using a fixed table of paths and the header fields
 * alone. The checks run in sequence and the first that fails sets the status, so a later check can
 * rely on the earlier ones. Nothing is stored between requests.
 */
#include "core/remote/RemoteRequestFate.h"

#include "core/remote/RemoteToken.h"

#include <array>

namespace fareboard {

namespace {

struct RouteEntry {
    QByteArrayView path;
    RemoteRoute route;
    QByteArrayView method;
};

// Every path the remote has.
constexpr std::array<RouteEntry, 6> kRoutes{{
    {"/", RemoteRoute::Page, "GET"},
    {"/mirror", RemoteRoute::MirrorPage, "GET"},
    {"/api/state", RemoteRoute::State, "GET"},
    {"/api/press", RemoteRoute::Press, "POST"},
    {"/ws/board", RemoteRoute::BoardSocket, "GET"},
    {"/ws/state", RemoteRoute::StateSocket, "GET"},
}};

RequestFate refusal(int status) {
    return {status, std::nullopt, {}};
}

// The path must match a row exactly: "/mirror/" is not "/mirror". The pointer leads into the
// static table.
const RouteEntry* routeOf(QByteArrayView path) {
    for (const RouteEntry& entry : kRoutes) {
        if (entry.path == path) {
            return &entry;
        }
    }
    return nullptr;
}

bool isSocket(RemoteRoute route) {
    return route == RemoteRoute::BoardSocket || route == RemoteRoute::StateSocket;
}

// The query's one `token`; none when it has none or more than one.
std::optional<QByteArrayView> tokenOf(QByteArrayView query) {
    std::optional<QByteArrayView> token;
    while (!query.isEmpty()) {
        const qsizetype amp = query.indexOf('&');
        const QByteArrayView pair = amp < 0 ? query : query.first(amp);
        query = amp < 0 ? QByteArrayView() : query.sliced(amp + 1);
        // A bare "token" counts as a token as well, so "token&token=abc" holds two and yields
        // none.
        if (pair == "token" || pair.startsWith("token=")) {
            if (token) {
                return std::nullopt;
            }
            // Skips the six characters of "token=": "token=abc" gives "abc". A bare "token" has
            // only five, so the minimum keeps the slice in range and gives an empty value.
            token = pair.sliced(std::min<qsizetype>(pair.size(), 6));
        }
    }
    return token;
}

bool hasWebSocketUpgrade(const HttpRequestHead& head) {
    const std::optional<QByteArray> upgrade = head.value("upgrade");
    return upgrade && upgrade->compare("websocket", Qt::CaseInsensitive) == 0;
}

} // namespace

RequestFate decideRequest(const HttpRequestHead& head, const RemoteAccess& access) {
    const std::optional<QByteArray> host = head.value("host");
    if (!host || host->isEmpty()) {
        return refusal(400);
    }
    // Host names ignore case, so the lower-case form is compared; the entries of access.hosts must
    // be lower case for this to match.
    const QByteArray hostName = host->toLower();
    if (!access.hosts.contains(hostName)) {
        return refusal(421);
    }
    const RouteEntry* entry = routeOf(head.path());
    if (!entry) {
        return refusal(404);
    }
    const std::optional<QByteArrayView> token = tokenOf(head.query());
    if (!token || !tokensMatch(*token, access.token)) {
        return refusal(403);
    }
    if (head.count("origin") > 1) {
        return refusal(403);
    }
    if (const std::optional<QByteArray> origin = head.value("origin");
        origin && origin->toLower() != "http://" + hostName) {
        return refusal(403);
    }
    if (head.method != entry->method) {
        return {405, std::nullopt, entry->method.toByteArray()};
    }
    // A body of exactly kMaxBodyBytes, 1024, still passes.
    if (head.contentLength > kMaxBodyBytes) {
        return refusal(413);
    }
    if (isSocket(entry->route) && !hasWebSocketUpgrade(head)) {
        return refusal(426);
    }
    if (const std::optional<QByteArray> expect = head.value("expect");
        expect && expect->compare("100-continue", Qt::CaseInsensitive) != 0) {
        return refusal(417);
    }
    return {200, entry->route, {}};
}

} // namespace fareboard
