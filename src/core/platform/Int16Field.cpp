// The reading of a 16-bit number from a text field of this system's CSV files.
#include "core/platform/Int16Field.h"

#include "core/platform/Int16.h"

#include <QtGlobal>

#include <algorithm>

namespace fareboard {

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

QStringView trimmedBlanks(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(text[end - 1])) {
        --end;
    }
    return text.sliced(begin, end - begin);
}

} // namespace

Int16Field readInt16Field(QStringView text) {
    const QStringView digits = trimmedBlanks(text);
    if (digits.isEmpty()) {
        return {};
    }
    const bool negative = digits.front() == u'-';
    const qsizetype first = (negative || digits.front() == u'+') ? 1 : 0;
    if (first == digits.size()) {
        return {Int16Field::Status::NotAnInteger, 0};
    }
    qint64 magnitude = 0;
    for (qsizetype i = first; i < digits.size(); ++i) {
        const QChar c = digits[i];
        if (c < u'0' || c > u'9') {
            return {Int16Field::Status::NotAnInteger, 0};
        }
        // Past 32768 the exact value no longer matters; stop growing so no length overflows.
        magnitude = std::min<qint64>(magnitude * 10 + (c.unicode() - u'0'), 100000);
    }
    const qint64 value = negative ? -magnitude : magnitude;
    if (!int16::fits(value)) {
        return {Int16Field::Status::OutOfRange, 0};
    }
    return {Int16Field::Status::Ok, static_cast<int16_t>(value)};
}

} // namespace fareboard
