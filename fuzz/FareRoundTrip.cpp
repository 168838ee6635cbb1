// The fare data round trip: rows read write back to what was read.
#include "FareRoundTrip.h"

#include <algorithm>

namespace fareboard::fuzz {

// Tests UTF-16 units, so both halves of a surrogate pair fail; an empty text passes.
bool isAscii(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

QString fareRoundTrip(const QByteArray& input, const FareRowsResult& read) {
    // U+FFFD in a name marks bytes the reader could not decode. One such row makes the whole file
    // count as unreadable.
    const bool readable = std::none_of(read.rows.begin(), read.rows.end(), [](const FareRow& r) {
        return r.StopName.contains(QChar(0xFFFD));
    });
    const FareFileEncoding written = encodeFareFile(read.rows);
    // Here a refusal by the encoder is the right result, and there are no written bytes to
    // compare, so the check ends either way.
    if (!readable) {
        return written.error ? QString() : QStringLiteral("a name of unreadable bytes was written");
    }
    if (written.error) {
        return QStringLiteral("rows read cannot be written back: ") + written.error->reason;
    }
    const bool asciiNames = std::all_of(read.rows.begin(), read.rows.end(),
                                        [](const FareRow& r) { return isAscii(r.StopName); });
    // Bytes after the last row are not held in the rows, so the input is compared only up to
    // endOffset.
    if (asciiNames && written.bytes != input.left(read.endOffset)) {
        return QStringLiteral("the rows read write back to other bytes");
    }
    const auto count = static_cast<int>(read.rows.size());
    // Rows start at byte 2, and the count comes from the rows in hand, not from the written
    // header.
    const FareRowsResult again = parseFareRows(written.bytes, 2, count);
    if (again.error || again.rows != read.rows || again.endOffset != written.bytes.size()) {
        return QStringLiteral("the rows written do not read back the same");
    }
    // For names that are not ASCII, the first write may differ from the input, but a second must
    // change nothing more.
    if (encodeFareFile(again.rows).bytes != written.bytes) {
        return QStringLiteral("the rows written write other bytes the second time");
    }
    return {};
}

} // namespace fareboard::fuzz
