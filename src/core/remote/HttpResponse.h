#pragma once

#include <QByteArray>

namespace fareboard {

// What the remote answers: a status, a body of a type, and whether the connection goes on.
struct HttpResponse {
    enum class Kind { Json, Page };

    int status = 200;
    Kind kind = Kind::Json;
    QByteArray body;
    bool keepAlive = true;
    QByteArray allow; // 405: the methods the path takes
};

// An answer's bytes, with what every answer of the remote carries: nothing kept in a cache,
// no type guessed from the body, no referrer sent on from its pages, never shown in a frame of
// another page; a page's script and styles are its own, and it connects to this address only.
QByteArray responseBytes(const HttpResponse& response);

// A refusal: the status with its reason as JSON ({"error": "...", "message": "..."}), the
// connection closed after it unless the caller has read the request whole.
HttpResponse refusalResponse(int status, const QByteArray& allow = {});

// The interim answer to a request that expects one before it sends its body.
QByteArray continueBytes();

} // namespace fareboard
