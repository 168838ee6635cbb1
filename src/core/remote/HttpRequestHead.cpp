/*
 * Parses the head of an HTTP request out of the bytes received so far. Nothing is kept between
 * calls: readRequestHead starts from the first byte each time, so an unfinished head is read again
 * once more bytes are there. It finds the empty line that ends the head, hands the first line to
 * readRequestLine and the others to readHeaderLine, and last checks the rules that need all the
 * headers together. The line readers return 0 or an HTTP status, and the first other than 0 ends
 * the reading as a refusal.
 */
#include "core/remote/HttpRequestHead.h"

#include <algorithm>

namespace fareboard {

namespace {

constexpr QByteArrayView kLineEnd("\r\n");
constexpr qsizetype kMaxMethodBytes = 16;
constexpr qsizetype kMaxNameBytes = 64;
// Eighteen nines are below the largest qint64, about 9.22e18, so a length within this limit cannot
// overflow.
constexpr int kMaxLengthDigits = 18;

HeadReading refused(int status) {
    HeadReading reading;
    reading.outcome = HeadReading::Refused;
    reading.status = status;
    return reading;
}

// RFC 9110's tchar.
bool isTokenChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return true;
    }
    return QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

bool isToken(QByteArrayView text, qsizetype maxBytes) {
    return !text.isEmpty() && text.size() <= maxBytes &&
           std::all_of(text.begin(), text.end(), isTokenChar);
}

bool isPrintableAscii(char c) {
    return c > 0x20 && c < 0x7F;
}

// A field value's characters: blanks, printable ASCII and any byte above ASCII.
bool isValueChar(char c) {
    // char may be signed: without the cast a byte such as 0xE3 would be negative and fail the test
    // against 0x20.
    const auto byte = uint8_t(c);
    return c == '\t' || c == ' ' || (byte > 0x20 && byte != 0x7F);
}

QByteArrayView trimmedBlanks(QByteArrayView text) {
    while (!text.isEmpty() && (text.front() == ' ' || text.front() == '\t')) {
        text = text.sliced(1);
    }
    while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\t')) {
        text.chop(1);
    }
    return text;
}

// A line feed anywhere but after a carriage return, or a carriage return anywhere but before a
// line feed.
bool hasBareLineBreak(QByteArrayView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            return true;
        }
        // A carriage return as the last byte seen passes, since its line feed may still be on the
        // way.
        if (text[i] == '\r' && (i + 1 < text.size() && text[i + 1] != '\n')) {
            return true;
        }
    }
    return false;
}

// The request line; 0 when it is good, else the status it is refused with.
int readRequestLine(QByteArrayView line, HttpRequestHead& head) {
    const qsizetype firstSpace = line.indexOf(' ');
    const qsizetype lastSpace = line.lastIndexOf(' ');
    // Without any space both are -1; with just one they are equal. Further spaces land in the
    // target, where isPrintableAscii refuses them.
    if (firstSpace <= 0 || lastSpace == firstSpace) {
        return 400;
    }
    const QByteArrayView method = line.first(firstSpace);
    const QByteArrayView target = line.sliced(firstSpace + 1, lastSpace - firstSpace - 1);
    const QByteArrayView version = line.sliced(lastSpace + 1);
    if (!isToken(method, kMaxMethodBytes) || target.isEmpty() || target.front() != '/' ||
        !std::all_of(target.begin(), target.end(), isPrintableAscii)) {
        return 400;
    }
    if (version.size() != 8 || !version.startsWith("HTTP/") || version[6] != '.' ||
        version[5] < '0' || version[5] > '9' || version[7] < '0' || version[7] > '9') {
        return 400;
    }
    // The form was checked above, so HTTP/2.0 gets 505 here while HTTP/2 already got 400.
    if (version[5] != '1' || (version[7] != '0' && version[7] != '1')) {
        return 505;
    }
    head.method = method.toByteArray();
    head.target = target.toByteArray();
    head.minorVersion = version[7] - '0';
    return 0;
}

// One header line; 0 when it is good, else the status it is refused with.
int readHeaderLine(QByteArrayView line, HttpRequestHead& head) {
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0 || !isToken(line.first(colon), kMaxNameBytes)) {
        return 400; // also a folded line, which starts with a blank
    }
    const QByteArrayView value = trimmedBlanks(line.sliced(colon + 1));
    if (!std::all_of(value.begin(), value.end(), isValueChar)) {
        return 400;
    }
    if (int(head.headers.size()) == kMaxHeaders) {
        return 431;
    }
    head.headers.push_back({line.first(colon).toByteArray().toLower(), value.toByteArray()});
    return 0;
}

// The length a body has; 0 when it is good, else the status it is refused with.
int readContentLength(HttpRequestHead& head) {
    std::optional<QByteArrayView> length;
    for (const HttpHeader& header : head.headers) {
        if (header.name != "content-length") {
            continue;
        }
        const QByteArrayView value(header.value);
        // Repeats are compared as text: 5 and 05 together are refused although the numbers agree.
        if (value.isEmpty() || value.size() > kMaxLengthDigits ||
            !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            (length && *length != value)) {
            return 400;
        }
        length = value;
    }
    head.contentLength = length ? length->toLongLong() : 0;
    return 0;
}

} // namespace

int HttpRequestHead::count(QByteArrayView name) const {
    return int(std::count_if(headers.begin(), headers.end(),
                             [name](const HttpHeader& header) { return header.name == name; }));
}

std::optional<QByteArray> HttpRequestHead::value(QByteArrayView name) const {
    for (const HttpHeader& header : headers) {
        if (header.name == name) {
            return header.value;
        }
    }
    return std::nullopt;
}

// The result is a view into target, valid only while the head lives and target is unchanged. The
// first question mark divides: /a?b?c has the path /a and the query b?c.
QByteArrayView HttpRequestHead::path() const {
    const qsizetype question = target.indexOf('?');
    return question < 0 ? QByteArrayView(target) : QByteArrayView(target).first(question);
}

QByteArrayView HttpRequestHead::query() const {
    const qsizetype question = target.indexOf('?');
    return question < 0 ? QByteArrayView() : QByteArrayView(target).sliced(question + 1);
}

HeadReading readRequestHead(QByteArrayView received) {
    qsizetype start = 0;
    while (received.sliced(start).startsWith(kLineEnd)) {
        start += kLineEnd.size();
    }
    const QByteArrayView window = received.first(std::min(received.size(), kMaxHeadBytes));
    const qsizetype end = window.indexOf("\r\n\r\n", start);
    // With an end found, this runs through the CR LF of the last line, so each line read below
    // ends in one and body bytes stay out. Without one it is what follows the skipped empty lines;
    // these can put start beyond the window, hence the min.
    const QByteArrayView seen = end < 0 ? window.sliced(std::min(start, window.size()))
                                        : window.sliced(start, end + 2 - start);
    // Checked before asking whether the head has ended, so a malformed one is refused at once
    // rather than when it completes.
    if (hasBareLineBreak(seen) || seen.contains('\0')) {
        return refused(400);
    }
    if (end < 0) {
        return received.size() >= kMaxHeadBytes ? refused(431) : HeadReading{};
    }
    HeadReading reading;
    reading.outcome = HeadReading::Complete;
    // Counted from the start of received, skipped empty lines included: one CR LF, then GET /
    // HTTP/1.1 and its empty line, give end = 16 and 20 bytes.
    reading.headBytes = end + 4;
    QByteArrayView rest = seen;
    bool first = true;
    while (!rest.isEmpty()) {
        const qsizetype lineEnd = rest.indexOf(kLineEnd);
        const QByteArrayView line = rest.first(lineEnd);
        rest = rest.sliced(lineEnd + kLineEnd.size());
        const int status =
            first ? readRequestLine(line, reading.head) : readHeaderLine(line, reading.head);
        if (status != 0) {
            return refused(status);
        }
        first = false;
    }
    if (reading.head.count("host") > 1) {
        return refused(400);
    }
    // Comes before the Content-Length check, so a request with both headers gets 501 even if its
    // length is malformed.
    if (reading.head.count("transfer-encoding") > 0) {
        return refused(501);
    }
    if (const int status = readContentLength(reading.head); status != 0) {
        return refused(status);
    }
    return reading;
}

} // namespace fareboard
