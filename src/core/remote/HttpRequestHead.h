#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <vector>

namespace fareboard {

// One header of a request: its name in lower case, its value without the blanks around it.
struct HttpHeader {
    QByteArray name;
    QByteArray value;
};

// The head of an HTTP/1.x request: the request line and the headers.
struct HttpRequestHead {
    QByteArray method;
    QByteArray target; // the path and the query, as sent
    int minorVersion = 1;
    std::vector<HttpHeader> headers;
    qint64 contentLength = 0; // 0 without a Content-Length

    // How many headers of that name (lower case) the request has, and the first one's value.
    int count(QByteArrayView name) const;
    std::optional<QByteArray> value(QByteArrayView name) const;
    // The target's path (before any "?") and its query (after it, "" without one).
    QByteArrayView path() const;
    QByteArrayView query() const;
};

// What the bytes a connection has received so far make of a request's head.
struct HeadReading {
    enum Outcome { NeedMore, Complete, Refused };

    Outcome outcome = NeedMore;
    HttpRequestHead head;    // Complete
    qsizetype headBytes = 0; // Complete: the bytes the head took, its empty line included
    int status = 0;          // Refused: 400, 431 (too long), 501 (a transfer coding), 505
};

// The limits a head is read within.
inline constexpr qsizetype kMaxHeadBytes = 8192;
inline constexpr int kMaxHeaders = 64;

// Reads a request's head from the start of `received`, strictly: lines end in CR LF, a method
// is a token, a target starts with "/" and is printable ASCII, the version is HTTP/1.0 or 1.1,
// no header is folded, none holds a control character, a Content-Length is decimal (repeated
// only with the same value), at most one Host. A request may not have a transfer coding: the
// remote reads bodies of a known length only. A head that has not ended within kMaxHeadBytes
// is refused (431), so no connection makes the program keep more than that of an unfinished
// head. Empty lines before the request line are skipped, as clients may send one after a body.
HeadReading readRequestHead(QByteArrayView received);

} // namespace fareboard
