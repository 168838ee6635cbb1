// CsvReader: RFC 4180 records read from bytes given block by block.
#include "CsvReader.h"

#include <algorithm>
#include <functional>

namespace fareboard::hy3 {

namespace {

constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");

bool endsPlainField(char c) {
    return c == ',' || c == '\n' || c == '\r';
}

bool endsQuotedRun(char c) {
    return c == '"' || c == '\n' || c == '\r';
}

// The first byte at or after `from` that `stops`, or `end`.
template <bool (*stops)(char)> const char* firstOf(const char* from, const char* end) {
    while (from != end && !stops(*from)) {
        ++from;
    }
    return from;
}

// How many UTF-16 units the UTF-8 bytes decode to: one for each character, two for one past
// U+FFFF (a four-byte form). A character cut at the end counts whole.
qsizetype utf16Length(QByteArrayView bytes) {
    qsizetype units = 0;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        units += (byte & 0xC0) != 0x80 ? 1 : 0;
        units += byte >= 0xF0 ? 1 : 0;
    }
    return units;
}

} // namespace

QString utf8Text(QByteArrayView bytes) {
    QString text = QString::fromUtf8(bytes);
    if (bytes.startsWith(kByteOrderMark)) {
        text.prepend(QChar(0xFEFF));
    }
    return text;
}

CsvReader::CsvReader(QByteArray text, int maxFields)
    : m_bytes(std::move(text)), m_maxFields(maxFields), m_end(m_bytes.size()) {}

CsvReader::CsvReader(CsvSource& source, int maxFields)
    : m_source(&source), m_maxFields(maxFields) {}

bool CsvReader::takeMore() {
    if (m_source == nullptr || m_fault) {
        return false;
    }
    QByteArray block = m_source->more();
    if (block.isEmpty() || fieldTooLong()) {
        return false;
    }
    keepRecordOutsideTheBlock();
    if (m_fieldStart == m_end) {
        m_bytes = std::move(block);
    } else {
        // The field read so far stays and the block goes after it. Dropping the bytes before
        // the field moves no byte, and appending grows the buffer geometrically, so a field
        // over many blocks costs time in its length, not in its length times its blocks.
        m_bytes.remove(0, m_fieldStart);
        m_bytes.append(block);
    }
    m_pos -= m_fieldStart;
    m_countedTo = std::max(qsizetype{0}, m_countedTo - m_fieldStart);
    m_fieldStart = 0;
    m_end = m_bytes.size();
    return true;
}

// The fields of the record being read that lie in the block about to be let go or moved are
// copied.
void CsvReader::keepRecordOutsideTheBlock() {
    const std::less_equal<const char*> notAfter;
    const char* begin = m_bytes.constData();
    const char* end = begin + m_bytes.size();
    for (CsvField& field : m_record.fields) {
        if (notAfter(begin, field.bytes.data()) &&
            std::less<const char*>()(field.bytes.data(), end)) {
            field.bytes = m_copies.emplace_back(field.bytes.toByteArray());
        }
    }
}

bool CsvReader::fieldTooLong() {
    // A UTF-16 unit takes at least one byte: only a field longer in bytes is counted, and only
    // the bytes not counted before.
    if (m_source == nullptr || m_pos - m_fieldStart <= kMaxStreamedField) {
        return false;
    }
    m_fieldUnits += utf16Length(QByteArrayView(m_bytes).sliced(m_countedTo, m_pos - m_countedTo));
    m_countedTo = m_pos;
    if (m_fieldUnits <= kMaxStreamedField) {
        return false;
    }
    if (!m_fault) {
        m_fault = CsvFault{CsvFault::Kind::FieldTooLong, m_fieldLine, m_record.fieldCount};
    }
    return true;
}

void CsvReader::skipLineEnd() {
    const bool cr = m_bytes.at(m_pos) == '\r';
    ++m_pos;
    m_fieldStart = m_pos;
    if (cr && !atEnd() && m_bytes.at(m_pos) == '\n') {
        ++m_pos;
    }
    ++m_line;
}

const CsvRecord* CsvReader::next() {
    m_record.fields.clear();
    m_copies.clear();
    m_fieldStart = m_pos;
    if (m_fault || atEnd()) {
        return nullptr;
    }
    m_record.line = m_line;
    m_record.fieldCount = 0;
    m_record.firstFilledExtra = 0;
    m_record.firstFilledExtraLine = 0;
    for (;;) {
        m_fieldLine = m_line;
        ++m_record.fieldCount;
        m_fieldStart = m_pos;
        m_countedTo = m_pos;
        m_fieldUnits = 0;
        QByteArrayView text;
        if (!atEnd() && m_bytes.at(m_pos) == '"') {
            const std::optional<QByteArrayView> quoted = quotedField(m_record.fieldCount);
            if (!quoted) {
                return nullptr;
            }
            text = *quoted;
        } else {
            text = plainField();
        }
        if (fieldTooLong() || m_fault) {
            return nullptr;
        }
        keep(text, m_fieldLine);
        m_fieldStart = m_pos;
        if (atEnd()) {
            return &m_record;
        }
        if (m_bytes.at(m_pos) != ',') {
            skipLineEnd();
            return &m_record;
        }
        ++m_pos;
    }
}

QByteArrayView CsvReader::plainField() {
    for (;;) {
        const char* begin = m_bytes.constData();
        m_pos = firstOf<endsPlainField>(begin + m_pos, begin + m_end) - begin;
        if (m_pos < m_end || !takeMore()) {
            return fieldSoFar();
        }
    }
}

std::optional<QByteArrayView> CsvReader::quotedField(int column) {
    ++m_pos; // the opening quote
    bool doubledQuotes = false;
    for (;;) {
        const char* begin = m_bytes.constData();
        m_pos = firstOf<endsQuotedRun>(begin + m_pos, begin + m_end) - begin;
        if (m_pos == m_end) {
            if (atEnd()) {
                if (!fieldTooLong() && !m_fault) {
                    m_fault = CsvFault{CsvFault::Kind::UnclosedQuote, m_fieldLine, column};
                }
                return std::nullopt;
            }
            continue; // the next block goes on with the field
        }
        const char c = m_bytes.at(m_pos++);
        if (c == '"') {
            if (atEnd() || m_bytes.at(m_pos) != '"') {
                break;
            }
            ++m_pos; // a doubled quote stands for one
            doubledQuotes = true;
        } else if (c == '\n' || atEnd() || m_bytes.at(m_pos) != '\n') {
            ++m_line; // a line end inside the field is part of its text
        }
    }
    if (!atEnd() && !endsPlainField(m_bytes.at(m_pos))) {
        m_fault = CsvFault{CsvFault::Kind::TextAfterQuote, m_line, column};
        return std::nullopt;
    }
    // Between the quotes, wherever the look at the next byte has moved the field.
    const QByteArrayView written = fieldSoFar();
    const QByteArrayView quoted = written.sliced(1, written.size() - 2);
    return doubledQuotes ? withQuotesUndone(quoted) : quoted;
}

QByteArrayView CsvReader::withQuotesUndone(QByteArrayView quoted) {
    QByteArray text;
    text.reserve(quoted.size());
    for (qsizetype i = 0; i < quoted.size(); ++i) {
        text.append(quoted[i]);
        i += quoted[i] == '"' ? 1 : 0;
    }
    return m_copies.emplace_back(std::move(text));
}

void CsvReader::keep(QByteArrayView text, int line) {
    if (m_record.fieldCount <= m_maxFields) {
        // An empty field points nowhere, so it never points into a block let go.
        m_record.fields.push_back(CsvField{text.isEmpty() ? QByteArrayView() : text, line});
    } else if (m_record.firstFilledExtra == 0 && !text.isEmpty()) {
        m_record.firstFilledExtra = m_record.fieldCount;
        m_record.firstFilledExtraLine = line;
    }
}

} // namespace fareboard::hy3
