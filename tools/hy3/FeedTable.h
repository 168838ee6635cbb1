// FeedTable: one table of a GTFS feed, read by its header's names.
#pragma once

#include "CsvReader.h"
#include "FeedFiles.h"
#include "Utf8Validator.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace fareboard::hy3 {

// The UTF-8 bytes of a feed file in blocks (a leading byte-order mark dropped), for a streaming
// CsvReader. Bytes that are not UTF-8 stop it with a FeedError naming their line.
class Utf8Blocks : public CsvSource {
public:
    static constexpr qint64 kBlockBytes = qint64{1} << 20;

    Utf8Blocks(FeedMember& member, QString label) : m_member(member), m_label(std::move(label)) {}
    QByteArray more() override;

private:
    // The first bytes of the file, held until they show whether they are a byte-order mark.
    bool heldAsStart(QByteArray& bytes, bool last);

    FeedMember& m_member;
    QString m_label;
    Utf8Validator m_validator;
    int m_linesBefore = 0; // line ends in the blocks already handed out
    int m_badLine = 0;     // of bytes that are not UTF-8, met after the bytes handed out
    bool m_atStart = true;
    QByteArray m_start;
};

// A file of a feed read as a table, one record at a time: the header names the columns, in
// any order; the columns asked for are found by name and the others are not kept. Records
// of nothing but empty fields (blank lines) are passed over.
class FeedTable {
public:
    struct Column {
        const char16_t* name;
        bool required;
    };

    // The file, or an empty table when the feed has none and `required` is false. Throws
    // FeedError for a missing file or column, and for a file that cannot be read.
    FeedTable(FeedFiles& files, const QString& name, bool required,
              std::initializer_list<Column> columns);

    // Steps to the next record; false at the end. Throws FeedError for a fault.
    bool next();
    // Column i of the list given, in the current record; empty where the record or the file
    // lacks it.
    QString at(size_t column) const { return utf8Text(bytes(column)); }
    // The same as UTF-8 bytes, without decoding them: valid until the next record.
    QByteArrayView bytes(size_t column) const;
    bool has(size_t column) const { return m_index[column] >= 0; }
    int line() const { return m_record ? m_record->line : 0; }
    const QString& label() const { return m_label; }

private:
    void readHeader(std::initializer_list<Column> columns);
    const CsvRecord* nextRecord();

    QString m_label;
    std::unique_ptr<FeedMember> m_member;
    std::unique_ptr<Utf8Blocks> m_text;
    std::unique_ptr<CsvReader> m_reader;
    std::vector<int> m_index; // the field of each column asked for, -1 when the file has none
    const CsvRecord* m_record = nullptr;
};

} // namespace fareboard::hy3
