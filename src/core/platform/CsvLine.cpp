// CsvLine: one line's fields, plain or in double quotes.
#include "core/platform/CsvLine.h"

namespace fareboard {

namespace {

struct QuotedField {
    QString text;
    qsizetype next = 0; // just after the closing quote, or the line's end
    bool closed = false;
};

// The quoted field whose text starts at pos, just after its opening quote.
QuotedField quotedField(QStringView line, qsizetype pos) {
    QuotedField field;
    while (pos < line.size()) {
        const QChar c = line[pos++];
        if (c != u'"') {
            field.text.append(c);
        } else if (pos < line.size() && line[pos] == u'"') {
            field.text.append(c);
            ++pos;
        } else {
            field.closed = true;
            break;
        }
    }
    field.next = pos;
    return field;
}

} // namespace

CsvLineFields splitCsvLine(QStringView line) {
    CsvLineFields result;
    qsizetype pos = 0;
    for (;;) {
        while (pos < line.size() && line[pos].isSpace()) {
            ++pos;
        }
        qsizetype comma = 0;
        if (pos < line.size() && line[pos] == u'"') {
            const QuotedField field = quotedField(line, pos + 1);
            result.unclosedQuote = result.unclosedQuote || !field.closed;
            result.fields.append(field.text);
            comma = line.indexOf(u',', field.next);
        } else {
            comma = line.indexOf(u',', pos);
            const qsizetype end = comma < 0 ? line.size() : comma;
            result.fields.append(line.sliced(pos, end - pos).trimmed().toString());
        }
        if (comma < 0) {
            return result;
        }
        pos = comma + 1;
    }
}

} // namespace fareboard
