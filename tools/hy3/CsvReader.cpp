// CsvReader: RFC 4180 records read from text given piece by piece.
#include "CsvReader.h"

namespace fareboard::hy3 {

CsvReader::CsvReader(QString text, int maxFields)
    : m_text(std::move(text)), m_maxFields(maxFields) {}

CsvReader::CsvReader(CsvSource& source, int maxFields)
    : m_source(&source), m_maxFields(maxFields) {}

bool CsvReader::takeMore() {
    if (m_source == nullptr || m_fault) {
        return false;
    }
    QString piece = m_source->more();
    if (piece.isEmpty()) {
        return false;
    }
    m_text.remove(0, m_fieldStart);
    m_pos -= m_fieldStart;
    m_fieldStart = 0;
    if (fieldTooLong()) {
        return false;
    }
    m_text.append(piece);
    return true;
}

bool CsvReader::fieldTooLong() {
    if (m_source == nullptr || m_pos - m_fieldStart <= kMaxStreamedField) {
        return false;
    }
    if (!m_fault) {
        m_fault = CsvFault{CsvFault::Kind::FieldTooLong, m_line, m_fieldNumber};
    }
    return true;
}

bool CsvReader::atLineEnd() {
    return !atEnd() && (at(m_pos) == u'\n' || at(m_pos) == u'\r');
}

void CsvReader::skipLineEnd() {
    const bool cr = at(m_pos) == u'\r';
    ++m_pos;
    if (cr && !atEnd() && at(m_pos) == u'\n') {
        ++m_pos;
    }
    ++m_line;
}

std::optional<CsvRecord> CsvReader::next() {
    if (m_fault || atEnd()) {
        return std::nullopt;
    }
    CsvRecord record;
    record.line = m_line;
    for (;;) {
        const int fieldLine = m_line;
        ++record.fieldCount;
        m_fieldStart = m_pos;
        m_fieldNumber = record.fieldCount;
        if (!atEnd() && at(m_pos) == u'"') {
            std::optional<QString> text = quotedField(record.fieldCount);
            if (!text) {
                return std::nullopt;
            }
            keep(record, std::move(*text), fieldLine);
        } else {
            keep(record, plainField(), fieldLine);
        }
        if (fieldTooLong()) {
            return std::nullopt;
        }
        if (atEnd()) {
            return record;
        }
        if (atLineEnd()) {
            skipLineEnd();
            return record;
        }
        ++m_pos; // the comma
    }
}

QString CsvReader::plainField() {
    while (!atEnd() && at(m_pos) != u',' && !atLineEnd()) {
        ++m_pos;
    }
    return m_text.sliced(m_fieldStart, m_pos - m_fieldStart);
}

std::optional<QString> CsvReader::quotedField(int column) {
    const int startLine = m_line;
    QString text;
    ++m_pos; // the opening quote
    for (;;) {
        if (atEnd()) {
            if (!m_fault) {
                m_fault = CsvFault{CsvFault::Kind::UnclosedQuote, startLine, column};
            }
            return std::nullopt;
        }
        const QChar c = at(m_pos++);
        if (c == u'"') {
            if (atEnd() || at(m_pos) != u'"') {
                break;
            }
            ++m_pos; // a doubled quote stands for one
        } else if (c == u'\n' || (c == u'\r' && (atEnd() || at(m_pos) != u'\n'))) {
            ++m_line; // a line end inside the field is part of its text
        }
        text.append(c);
    }
    if (!atEnd() && at(m_pos) != u',' && !atLineEnd()) {
        m_fault = CsvFault{CsvFault::Kind::TextAfterQuote, m_line, column};
        return std::nullopt;
    }
    return text;
}

void CsvReader::keep(CsvRecord& record, QString text, int line) const {
    if (record.fieldCount <= m_maxFields) {
        record.fields.push_back(CsvField{std::move(text), line});
    } else if (record.firstFilledExtra == 0 && !text.isEmpty()) {
        record.firstFilledExtra = record.fieldCount;
        record.firstFilledExtraLine = line;
    }
}

} // namespace fareboard::hy3
