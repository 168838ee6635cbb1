#include "CsvReader.h"

namespace fareboard::hy3 {

CsvReader::CsvReader(QString text, int maxFields)
    : m_text(std::move(text)), m_maxFields(maxFields) {}

bool CsvReader::atLineEnd() const {
    return !atEnd() && (m_text[m_pos] == u'\n' || m_text[m_pos] == u'\r');
}

void CsvReader::skipLineEnd() {
    if (m_text[m_pos] == u'\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'\n') {
        ++m_pos;
    }
    ++m_pos;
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
        if (!atEnd() && m_text[m_pos] == u'"') {
            std::optional<QString> text = quotedField(record.fieldCount);
            if (!text) {
                return std::nullopt;
            }
            keep(record, std::move(*text), fieldLine);
        } else {
            keep(record, plainField(), fieldLine);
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
    const qsizetype start = m_pos;
    while (!atEnd() && m_text[m_pos] != u',' && !atLineEnd()) {
        ++m_pos;
    }
    return m_text.sliced(start, m_pos - start);
}

std::optional<QString> CsvReader::quotedField(int column) {
    const int startLine = m_line;
    QString text;
    ++m_pos; // the opening quote
    for (;;) {
        if (atEnd()) {
            m_fault = CsvFault{CsvFault::Kind::UnclosedQuote, startLine, column};
            return std::nullopt;
        }
        const QChar c = m_text[m_pos++];
        if (c == u'"') {
            if (atEnd() || m_text[m_pos] != u'"') {
                break;
            }
            ++m_pos; // a doubled quote stands for one
        } else if (c == u'\n' || (c == u'\r' && (atEnd() || m_text[m_pos] != u'\n'))) {
            ++m_line; // a line end inside the field is part of its text
        }
        text.append(c);
    }
    if (!atEnd() && m_text[m_pos] != u',' && !atLineEnd()) {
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
