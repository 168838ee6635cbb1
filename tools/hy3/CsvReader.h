// CsvReader: comma-separated records of a long file, read as they come.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

namespace fareboard::hy3 {

// UTF-8 bytes as text. A U+FEFF at their start stays text: QString::fromUtf8 would take it for
// a byte-order mark and drop it, though a field's bytes never start a file.
QString utf8Text(QByteArrayView bytes);

struct CsvField {
    // The field's UTF-8 bytes, its quotes undone. They lie in the reader's input where they
    // can, so they are valid only until the reader's next record.
    QByteArrayView bytes;
    int line = 0; // the line on which the field starts, from 1

    QString text() const { return utf8Text(bytes); }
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

// Where a reader of a long file gets its bytes, block by block.
class CsvSource {
public:
    virtual ~CsvSource() = default;
    // The next block of the UTF-8 text; empty at its end. A block may end anywhere, even
    // inside a character, a field or between the CR and LF of a line end.
    virtual QByteArray more() = 0;
};

// Reads comma-separated records as RFC 4180 writes them: a field in double quotes may hold
// commas, line ends and doubled quotes (one quote each). Lines may end in CRLF, LF or CR.
// A quote inside a field that does not start with one is an ordinary character. Fields past
// maxFields are counted but not kept, so a line of a million commas costs no memory.
//
// Fields are views into the bytes read, not copies: only a field whose doubled quotes are
// undone, and the kept fields of a record that a block of a source ends in, are copied.
class CsvReader {
public:
    // A source's text is read in the memory of its longest field: this bounds it, counting the
    // field's text as written (quotes and all) in UTF-16 units, as the message says characters.
    static constexpr qsizetype kMaxStreamedField = qsizetype{1} << 20;

    CsvReader(QByteArray text, int maxFields);
    // Reads the text as the source hands it out, keeping only the record being read, so a
    // file of any length is read in the memory of its longest record.
    CsvReader(CsvSource& source, int maxFields);

    // The next record, valid until the next call; nothing at the end of the text or when it
    // cannot be read (fault()).
    const CsvRecord* next();
    const std::optional<CsvFault>& fault() const { return m_fault; }
    // How many fields of each record further records keep (after a header read wider).
    void keepFields(int maxFields) { m_maxFields = maxFields; }

private:
    // Whether the text is used up; takes the source's next block first when there is one.
    bool atEnd() { return m_pos == m_end && !takeMore(); }
    bool takeMore();
    void keepRecordOutsideTheBlock();
    // Whether the field being read from a source has grown past the bound (then a fault).
    bool fieldTooLong();
    // The bytes of the field being read, as written (quotes and all), up to where it is read.
    QByteArrayView fieldSoFar() const {
        return QByteArrayView(m_bytes).sliced(m_fieldStart, m_pos - m_fieldStart);
    }
    void skipLineEnd();
    QByteArrayView plainField();
    std::optional<QByteArrayView> quotedField(int column);
    QByteArrayView withQuotesUndone(QByteArrayView quoted);
    void keep(QByteArrayView text, int line);

    // A whole text is shared with the caller's, never copied. A source's block follows the
    // field being read, the bytes before that let go.
    QByteArray m_bytes;
    CsvSource* m_source = nullptr;
    int m_maxFields;
    qsizetype m_pos = 0;
    qsizetype m_end = 0;
    qsizetype m_fieldStart = 0;
    // The UTF-16 units of the field being read, counted up to m_countedTo.
    qsizetype m_countedTo = 0;
    qsizetype m_fieldUnits = 0;
    int m_fieldLine = 1;
    int m_line = 1;
    CsvRecord m_record;
    // The fields of the record that do not lie in m_bytes as they read.
    std::vector<QByteArray> m_copies;
    std::optional<CsvFault> m_fault;
};

} // namespace fareboard::hy3
