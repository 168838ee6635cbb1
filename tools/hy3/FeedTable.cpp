// FeedTable: a feed file's columns and rows, streamed as UTF-8.
#include "FeedTable.h"

#include "FeedError.h"
#include "Hy3Messages.h"

#include <algorithm>

namespace fareboard::hy3 {

namespace {

const QString kNoText;
// The columns of a header looked at: a real feed file has a few dozen.
constexpr int kHeaderFields = 256;

bool isBlank(const CsvRecord& record) {
    return record.firstFilledExtra == 0 &&
           std::all_of(record.fields.begin(), record.fields.end(),
                       [](const CsvField& field) { return field.text.isEmpty(); });
}

} // namespace

QString Utf8Pieces::more() {
    if (m_badLine > 0) {
        throw FeedError(message(Msg::FeedNotUtf8, m_label, m_badLine));
    }
    QString piece;
    // A few bytes may decode to nothing: a character cut at their end waits for the next.
    while (piece.isEmpty()) {
        const QByteArray bytes = m_member.read(kPieceBytes);
        if (bytes.isEmpty()) {
            if (m_validator.insideCharacter()) {
                throw FeedError(message(Msg::FeedNotUtf8, m_label, m_linesBefore + 1));
            }
            return {};
        }
        const qsizetype bad = m_validator.firstBad(bytes);
        piece = m_utf8.decode(QByteArrayView(bytes).first(bad < 0 ? bytes.size() : bad));
        if (bad >= 0) {
            // The text before the fault is read first, so the fault is met where the reader
            // meets it, whatever pieces the file came in.
            m_badLine = m_linesBefore + int(piece.count(u'\n')) + 1;
            if (piece.isEmpty()) {
                throw FeedError(message(Msg::FeedNotUtf8, m_label, m_badLine));
            }
        }
    }
    m_linesBefore += int(piece.count(u'\n'));
    return piece;
}

FeedTable::FeedTable(FeedFiles& files, const QString& name, bool required,
                     std::initializer_list<Column> columns)
    : m_label(files.label(name)), m_member(files.member(name)), m_index(columns.size(), -1) {
    if (!m_member) {
        if (required) {
            throw FeedError(files.whyMissing(name));
        }
        return;
    }
    m_text = std::make_unique<Utf8Pieces>(*m_member, m_label);
    readHeader(columns);
}

void FeedTable::readHeader(std::initializer_list<Column> columns) {
    // Records keep only the fields up to the last column asked for.
    m_reader = std::make_unique<CsvReader>(*m_text, kHeaderFields);
    const std::optional<CsvRecord> names = nextRecord();
    int widest = 0;
    size_t i = 0;
    for (const Column& column : columns) {
        if (names) {
            for (size_t f = 0; f < names->fields.size(); ++f) {
                if (names->fields[f].text.trimmed() == QStringView(column.name)) {
                    m_index[i] = int(f);
                    widest = std::max(widest, int(f) + 1);
                    break;
                }
            }
        }
        if (m_index[i] < 0 && column.required) {
            throw FeedError(
                message(Msg::FeedColumnMissing, m_label, QString::fromUtf16(column.name)));
        }
        ++i;
    }
    m_reader->keepFields(widest);
}

std::optional<CsvRecord> FeedTable::nextRecord() {
    std::optional<CsvRecord> record = m_reader->next();
    if (const std::optional<CsvFault>& fault = m_reader->fault()) {
        throw FeedError(message(Msg::FeedFieldFault, m_label, fault->line, fault->column,
                                csvFaultReason(fault->kind)));
    }
    return record;
}

bool FeedTable::next() {
    if (!m_reader) {
        return false;
    }
    do {
        m_record = nextRecord();
    } while (m_record && isBlank(*m_record));
    return m_record.has_value();
}

const QString& FeedTable::at(size_t column) const {
    const int field = m_index[column];
    if (!m_record || field < 0 || size_t(field) >= m_record->fields.size()) {
        return kNoText;
    }
    return m_record->fields[size_t(field)].text;
}

} // namespace fareboard::hy3
