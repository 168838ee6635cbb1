// CsvReader: comma-separated records of a long file, read as they come.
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
    // FieldTooLong only where the text comes from a source: a field longer than
    // kMaxStreamedField characters.
    enum class Kind { UnclosedQuote, TextAfterQuote, FieldTooLong };
    Kind kind = Kind::UnclosedQuote;
    int line = 0;
    int column = 0; // field number, from 1
};

// Where a reader of a long file gets its text, piece by piece.
class CsvSource {
public:
    virtual ~CsvSource() = default;
    // The next piece of the text; empty at its end. A piece may end anywhere, even inside a
    // field or between the CR and LF of a line end.
    virtual QString more() = 0;
};

// Reads comma-separated records as RFC 4180 writes them: a field in double quotes may hold
// commas, line ends and doubled quotes (one quote each). Lines may end in CRLF, LF or CR.
// A quote inside a field that does not start with one is an ordinary character. Fields past
// maxFields are counted but not kept, so a line of a million commas costs no memory.
class CsvReader {
public:
    // A source's text is read in the memory of its longest field: this bounds it, counting the
    // field's text as written (quotes and all).
    static constexpr qsizetype kMaxStreamedField = qsizetype{1} << 20;

    CsvReader(QString text, int maxFields);
    // Reads the text as the source hands it out, keeping only the record being read, so a
    // file of any length is read in the memory of its longest record.
    CsvReader(CsvSource& source, int maxFields);

    // The next record, or nothing at the end of the text or when it cannot be read (fault()).
    std::optional<CsvRecord> next();
    const std::optional<CsvFault>& fault() const { return m_fault; }
    // How many fields of each record further records keep (after a header read wider).
    void keepFields(int maxFields) { m_maxFields = maxFields; }

private:
    // Whether the text is used up; takes the source's next piece first when there is one.
    bool atEnd() { return m_pos >= m_text.size() && !takeMore(); }
    bool takeMore();
    // Whether the field being read from a source has grown past the bound (then a fault).
    bool fieldTooLong();
    QChar at(qsizetype pos) const { return m_text.at(pos); }
    bool atLineEnd();
    void skipLineEnd();
    QString plainField();
    std::optional<QString> quotedField(int column);
    void keep(CsvRecord& record, QString text, int line) const;

    // A whole text is shared with the caller's, never copied: it is only read through at(), so
    // no access detaches it. A source's pieces are joined here, the text before the field being
    // read let go at each new piece.
    QString m_text;
    CsvSource* m_source = nullptr;
    int m_maxFields;
    qsizetype m_pos = 0;
    qsizetype m_fieldStart = 0;
    int m_fieldNumber = 0; // of the field being read, in its record
    int m_line = 1;
    std::optional<CsvFault> m_fault;
};

} // namespace fareboard::hy3
