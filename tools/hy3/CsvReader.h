#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace fareboard::hy3 {

struct CsvField {
    QString text;
    int line = 0; // the line on which the field starts, from 1
};

struct CsvRecord {
    int line = 0;                 // the line on which the record starts, from 1
    std::vector<CsvField> fields; // at most the reader's maxFields
    int fieldCount = 0;           // all fields of the record, kept or not
    int firstFilledExtra = 0;     // the first non-empty field past maxFields (from 1), 0 if none
    int firstFilledExtraLine = 0;
};

struct CsvFault {
    enum class Kind { UnclosedQuote, TextAfterQuote };
    Kind kind = Kind::UnclosedQuote;
    int line = 0;
    int column = 0; // field number, from 1
};

// Reads comma-separated records as RFC 4180 writes them: a field in double quotes may hold
// commas, line ends and doubled quotes (one quote each). Lines may end in CRLF, LF or CR.
// A quote inside a field that does not start with one is an ordinary character. Fields past
// maxFields are counted but not kept, so a line of a million commas costs no memory.
class CsvReader {
public:
    CsvReader(QString text, int maxFields);

    // The next record, or nothing at the end of the text or when it cannot be read (fault()).
    std::optional<CsvRecord> next();
    const std::optional<CsvFault>& fault() const { return m_fault; }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    bool atLineEnd() const;
    void skipLineEnd();
    QString plainField();
    std::optional<QString> quotedField(int column);
    void keep(CsvRecord& record, QString text, int line) const;

    // Shared with the caller's text, never copied: const, so no access detaches it.
    const QString m_text;
    int m_maxFields;
    qsizetype m_pos = 0;
    int m_line = 1;
    std::optional<CsvFault> m_fault;
};

} // namespace fareboard::hy3
