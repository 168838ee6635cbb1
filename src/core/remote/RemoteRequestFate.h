#pragma once

#include "core/remote/HttpRequestHead.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace fareboard {

// What the remote serves: its two pages, the state and the press of the JSON interface, and
// the two WebSocket streams (the board's pixels, the state at each change).
enum class RemoteRoute { Page, MirrorPage, State, Press, BoardSocket, StateSocket };

// Who may ask: the token of this start, and the addresses the remote listens at as a request
// names them in its Host ("127.0.0.1:8740", lower case).
struct RemoteAccess {
    QByteArray token;
    QList<QByteArray> hosts;
};

// The longest body the remote reads: a press is a few bytes of JSON.
inline constexpr qint64 kMaxBodyBytes = 1024;

// What becomes of a request: served by a route, or refused with a status.
struct RequestFate {
    int status = 200;
    std::optional<RemoteRoute> route; // set when the request is served
    QByteArray allow;                 // 405: the methods the path takes

    bool served() const { return route.has_value(); }
};

// Decides a request from its head alone, before any of its body is read, in this order:
//  - 421 when its Host is none of the listening addresses (a page of another site whose name
//    has been made to point here, DNS rebinding), 400 without a Host;
//  - 404 for a path the remote does not have;
//  - 403 without this start's token as the one `token` of its query, or with a wrong one;
//  - 403 with an Origin that is not this address (a page of another site);
//  - 405 for a method the path does not take;
//  - 413 for a body longer than kMaxBodyBytes;
//  - 426 for a stream asked for without a WebSocket upgrade, 417 for an expectation other than
//    "100-continue".
RequestFate decideRequest(const HttpRequestHead& head, const RemoteAccess& access);

} // namespace fareboard
