// The fare CSV read into stops and written back from them.
#include "FareCsv.h"

#include "Cp932Characters.h"
#include "CsvReader.h"
#include "Hy3Messages.h"
#include "InputText.h"
#include "ProblemList.h"
#include "core/platform/Int16Field.h"
#include "core/platform/ShiftJis.h"

#include <limits>
#include <optional>

namespace fareboard::hy3 {

namespace {

// Turns a fare CSV into stops, and stops back into a CSV. Reading decodes the bytes to text, has
// CsvReader split it into records, and makes one FareRow of each filled record after the header.
// Problems are gathered along the way, and a single one leaves the result without rows; warnings
// alone do not. Writing puts out a header line and the same order of fields.
constexpr int kNameField = 1;
constexpr int kTicketField = 2;
constexpr int kFirstColumnField = 3;
constexpr int kFieldsPerStop = kFirstColumnField - 1 + kFareColumns;
constexpr qsizetype kMaxNameBytes = std::numeric_limits<uint16_t>::max();
constexpr qsizetype kShownTextLength = 20;
constexpr int kShownBadCharacters = 5;

QString shown(const QString& text) {
    return text.size() > kShownTextLength ? text.left(kShownTextLength) + u'…' : text;
}

// "「¥」は「\」、「〜」は「～」": the characters of a name that CP932 holds only as another
// character, each once. Every character CP932 holds is in the BMP and one CP932 character
// decodes to one UTF-16 unit, so the name and its round trip match unit by unit.
QString changedCharacters(const QString& name, const QByteArray& cp932) {
    const QString written = sjis::decode(cp932);
    // The loop below indexes both strings with one i, so texts of different length must not reach
    // it.
    if (written == name || written.size() != name.size()) {
        return {};
    }
    QString seen;
    QStringList changes;
    for (qsizetype i = 0; i < name.size() && changes.size() < kShownBadCharacters; ++i) {
        if (name[i] != written[i] && !seen.contains(name[i])) {
            seen += name[i];
            changes.append(message(Msg::CharacterBecomes, QString(name[i]), QString(written[i])));
        }
    }
    return changes.join(u'、');
}

QString lineNumbers(const QList<int>& lines, int count) {
    QStringList numbers;
    for (const int line : lines) {
        numbers.append(QString::number(line));
    }
    const QString shown = numbers.join(u'・');
    return count > lines.size() ? message(Msg::LineNumbersAndMore, shown, count - lines.size())
                                : message(Msg::LineNumbers, shown);
}

bool isEmptyRecord(const CsvRecord& record) {
    // Fields past the reader's limit are not in record.fields, so they are asked about first. A
    // line of nothing but commas counts as empty too.
    if (record.firstFilledExtra != 0) {
        return false;
    }
    for (const CsvField& field : record.fields) {
        if (!field.bytes.isEmpty()) {
            return false;
        }
    }
    return true;
}

// A field of a stop's record, decoded.
struct TextField {
    QString text;
    int line = 0;
};

// Turns the records of one file into stops, noting every problem with its place.
class StopReader {
public:
    // Only references to the input and the label are kept, so both must outlive the reader. read()
    // moves the rows out, so one StopReader serves one read.
    StopReader(const InputText& input, const QString& label)
        : m_input(input), m_label(label), m_problems(label) {}

    FareCsv read() {
        if (const std::optional<MixedLines>& mixed = m_input.mixed) {
            m_problems.add(message(Msg::MixedEncodings, m_label,
                                   lineNumbers(mixed->utf8, mixed->utf8Count),
                                   lineNumbers(mixed->other, mixed->otherCount)));
            return {{}, m_problems.lines(), {}};
        }
        CsvReader reader(m_input.text.toUtf8(), kFieldsPerStop);
        reader.next(); // the header
        int blankLine = 0;
        while (const CsvRecord* record = reader.next()) {
            if (isEmptyRecord(*record)) {
                blankLine = blankLine != 0 ? blankLine : record->line;
                continue;
            }
            if (blankLine != 0) {
                m_problems.add(message(Msg::AtLine, m_label, blankLine, text(Msg::BlankLine)));
                blankLine = 0;
            }
            // The stop past the limit is noted once, and the rest of the file is not read.
            if (static_cast<int>(m_rows.size()) == kFareRows) {
                m_problems.add(
                    message(Msg::AtLine, m_label, record->line, text(Msg::TooManyStops)));
                break;
            }
            m_rows.push_back(stop(*record));
        }
        if (reader.fault()) {
            addFault(*reader.fault());
        }
        if (m_rows.empty() && m_problems.isEmpty()) {
            m_problems.add(message(Msg::InFile, m_label, text(Msg::NoStops)));
        }
        if (!m_problems.isEmpty()) {
            return {{}, m_problems.lines(), {}};
        }
        return {std::move(m_rows), {}, m_warnings};
    }

private:
    void add(int line, int column, const QString& reason) {
        m_problems.add(message(Msg::AtLineColumn, m_label, line, csvColumnPlace(column), reason));
    }

    // A fault ends the reading, so there is at most one. FieldTooLong does not arise here, because
    // the reader is given the whole text and not a source.
    void addFault(const CsvFault& fault) {
        add(fault.line, fault.column, csvFaultReason(fault.kind));
    }

    // Places fields by their number from 1, so field 3 goes to Cols[0]. A record with fewer fields
    // is no problem: its other cells stay as a new FareRow has them.
    FareRow stop(const CsvRecord& record) {
        FareRow row;
        for (size_t i = 0; i < record.fields.size(); ++i) {
            const TextField field{record.fields[i].text(), record.fields[i].line};
            const int column = static_cast<int>(i) + 1;
            // Asked first, so an unreadable field gets this reason alone and not a second one
            // about its name or number.
            if (m_input.isUnreadable(field.text)) {
                add(field.line, column, text(Msg::NotUtf8OrCp932));
            } else if (column == kNameField) {
                row.StopName = name(field);
            } else {
                const int16_t value = number(field, column);
                (column == kTicketField ? row.TicketNo : row.Cols[column - kFirstColumnField]) =
                    value;
            }
        }
        // Empty extra fields, as trailing commas make them, pass; of the filled ones only the
        // first is named.
        if (record.firstFilledExtra != 0) {
            add(record.firstFilledExtraLine, record.firstFilledExtra, text(Msg::TooManyColumns));
        }
        return row;
    }

    QString name(const TextField& field) {
        const std::optional<QByteArray> bytes = sjis::encode(field.text);
        if (!bytes) {
            add(field.line, kNameField,
                message(Msg::NameNotCp932, charactersWithoutCp932(field.text)));
        } else if (bytes->size() > kMaxNameBytes) {
            add(field.line, kNameField, message(Msg::NameTooLong, bytes->size()));
        } else if (const QString changes = changedCharacters(field.text, *bytes);
                   !changes.isEmpty()) {
            // The stop is not in m_rows yet, so its number is size() + 1, and the first stop is 1.
            // The name itself stays as typed.
            m_warnings.append(
                message(Msg::Warning, message(Msg::NameCharactersChange, m_label, m_rows.size() + 1,
                                              shown(field.text), changes)));
        }
        return field.text;
    }

    int16_t number(const TextField& field, int column) {
        const Int16Field number = readInt16Field(field.text);
        switch (number.status) {
        case Int16Field::Status::Ok:
            break;
        case Int16Field::Status::NotAnInteger:
            add(field.line, column, message(Msg::NotAnInteger, shown(field.text)));
            break;
        case Int16Field::Status::OutOfRange:
            add(field.line, column, message(Msg::OutOfRange, shown(field.text)));
            break;
        }
        // A value goes back even after a problem, so the record's other fields are still checked;
        // read() then drops all rows.
        return number.value;
    }

    const InputText& m_input;
    const QString& m_label;
    ProblemList m_problems;
    QStringList m_warnings;
    std::vector<FareRow> m_rows;
};

bool needsQuotes(const QString& field) {
    for (const QChar c : field) {
        if (c == u',' || c == u'"' || c == u'\n' || c == u'\r') {
            return true;
        }
    }
    return false;
}

QString csvField(const QString& field) {
    if (!needsQuotes(field)) {
        return field;
    }
    // The inner quotes are doubled before the outer ones go on: a"b becomes "a""b".
    QString quoted = field;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString header() {
    QString line = QStringLiteral("停名,整理券番号");
    for (int column = 1; column <= kFareColumns; ++column) {
        line += u',' + QString::number(column);
    }
    return line + u'\n';
}

} // namespace

FareCsv FareCsv::read(QByteArray bytes, const QString& label) {
    const InputText input = InputText::decode(bytes);
    bytes = QByteArray(); // the text holds it all now: a large file is not kept twice
    return StopReader(input, label).read();
}

// Only the name can hold a character that needs quoting; the numbers go out as they are.
QByteArray FareCsv::write(const std::vector<FareRow>& rows) {
    QString csv = header();
    for (const FareRow& row : rows) {
        csv += csvField(row.StopName) + u',' + QString::number(row.TicketNo);
        for (const int16_t value : row.Cols) {
            csv += u',' + QString::number(value);
        }
        csv += u'\n';
    }
    return csv.toUtf8();
}

} // namespace fareboard::hy3
