/*
 * Builds the bytes of HTTP answers. responseBytes turns an HttpResponse into status line, headers
 * and body; refusalResponse makes the JSON answer to a refused request, which still has to go
 * through responseBytes to become bytes. Both look the status up in one table, and a status the
 * table lacks becomes 500 in both.
 */
#include "core/remote/HttpResponse.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <algorithm>
#include <array>

namespace fareboard {

namespace {

struct StatusText {
    int status;
    const char* reason;
    QString message; // what the phone's page and a script's user read
};

// The array's size must match its entries: with a spare slot, back() would be an empty entry
// instead of the 500 that statusText falls back on.
const std::array<StatusText, 16> kStatuses{{
    {100, "Continue", {}},
    {200, "OK", {}},
    {400, "Bad Request", QStringLiteral("要求の形が正しくありません。")},
    {403, "Forbidden",
     QStringLiteral(
         "トークンがないか違います。リモート操作の画面に出ているアドレスを使って下さい。")},
    {404, "Not Found", QStringLiteral("そのようなページはありません。")},
    {405, "Method Not Allowed", QStringLiteral("この方法では使えません。")},
    {413, "Content Too Large", QStringLiteral("要求の本体が長すぎます。")},
    {417, "Expectation Failed", QStringLiteral("Expect には応じられません。")},
    {421, "Misdirected Request",
     QStringLiteral(
         "このアドレスでは受け付けません。リモート操作の画面のアドレスを使って下さい。")},
    {426, "Upgrade Required", QStringLiteral("WebSocket で接続して下さい。")},
    {429, "Too Many Requests", QStringLiteral("押されたキーが多すぎます。少し待って下さい。")},
    {431, "Request Header Fields Too Large", QStringLiteral("要求のヘッダーが長すぎます。")},
    {501, "Not Implemented", QStringLiteral("この転送の形式には応じられません。")},
    {503, "Service Unavailable", QStringLiteral("いまは応じられません。")},
    {505, "HTTP Version Not Supported", QStringLiteral("HTTP/1.1 で接続して下さい。")},
    // Last: the answer to a status the table lacks.
    {500, "Internal Server Error", QStringLiteral("処理できませんでした。")},
}};

// A status the table lacks is answered as the server's failure.
const StatusText& statusText(int status) {
    const auto* found =
        std::find_if(kStatuses.begin(), kStatuses.end(),
                     [status](const StatusText& text) { return text.status == status; });
    return found == kStatuses.end() ? kStatuses.back() : *found;
}

// A kind of resource not listed falls to default-src 'none', so the page has to carry its scripts
// and styles inline, and its scripts can connect only to its own origin. A page that loads
// something new needs a directive here.
constexpr char kPagePolicy[] =
    "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; "
    "img-src data: blob:; connect-src 'self'; frame-ancestors 'none'; base-uri 'none'; "
    "form-action 'none'";

} // namespace

QByteArray responseBytes(const HttpResponse& response) {
    const StatusText& text = statusText(response.status);
    // The number comes from the table, not from the response, so that it fits the reason: an
    // unlisted 418 goes out as 500 Internal Server Error.
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(text.status) + ' ' + text.reason + "\r\n";
    bytes += response.kind == HttpResponse::Kind::Page
                 ? "Content-Type: text/html; charset=utf-8\r\n"
                 : "Content-Type: application/json\r\n";
    // The size is in bytes, not characters; on a kept connection it tells the client where this
    // body ends and the next response begins.
    bytes += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    bytes += "Cache-Control: no-store\r\n"
             "X-Content-Type-Options: nosniff\r\n"
             "Referrer-Policy: no-referrer\r\n"
             "X-Frame-Options: DENY\r\n";
    if (response.kind == HttpResponse::Kind::Page) {
        bytes += QByteArray("Content-Security-Policy: ") + kPagePolicy + "\r\n";
    }
    if (!response.allow.isEmpty()) {
        bytes += "Allow: " + response.allow + "\r\n";
    }
    if (response.status == 426) {
        bytes += "Upgrade: websocket\r\n";
    }
    if (response.status == 429) {
        bytes += "Retry-After: 1\r\n";
    }
    bytes += response.keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    bytes += "\r\n";
    bytes += response.body;
    return bytes;
}

HttpResponse refusalResponse(int status, const QByteArray& allow) {
    const StatusText& text = statusText(status);
    const QJsonObject body{{QStringLiteral("error"), QString::fromLatin1(text.reason)},
                           {QStringLiteral("message"), text.message}};
    // The values go in by position, so they depend on the order of HttpResponse's fields. The
    // false is keepAlive: a refusal is sent with Connection: close.
    return {text.status, HttpResponse::Kind::Json,
            QJsonDocument(body).toJson(QJsonDocument::Compact), false, allow};
}

// An interim answer has no headers or body, just the status line and the empty line; the final
// response to the same request is still to follow.
QByteArray continueBytes() {
    return QByteArrayLiteral("HTTP/1.1 100 Continue\r\n\r\n");
}

} // namespace fareboard
