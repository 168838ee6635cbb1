// FeedTable: a feed file's columns and rows, streamed as UTF-8.
#include "FeedTable.h"

#include "FeedError.h"
#include "Hy3Messages.h"

#include <algorithm>
#include <cstring>

namespace fareboard::hy3 {

namespace {

constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");
// The columns of a header looked at: a real feed file has a few dozen.
constexpr int kHeaderFields = 256;

// How many LF bytes there are, counted eight at a time: a feed's lines are short.
int lineEnds(QByteArrayView bytes) {
    constexpr quint64 kOnes = 0x0101010101010101;
    constexpr quint64 kLowBits = 0x7F7F7F7F7F7F7F7F;
    constexpr qsizetype kWord = sizeof(quint64);
    qsizetype count = 0;
    qsizetype i = 0;
    for (; bytes.size() - i >= kWord; i += kWord) {
        quint64 word = 0;
        std::memcpy(&word, bytes.data() + i, kWord);
        const quint64 x = word ^ (kOnes * '\n');
        // The high bit of each byte that is zero in x, that is LF in the word; their sum, at
        // most 8, lands in the top byte.
        const quint64 lfs = ~(((x & kLowBits) + kLowBits) | x | kLowBits);
        count += qsizetype(((lfs >> 7) * kOnes) >> 56);
    }
    count += std::count(bytes.begin() + i, bytes.end(), '\n');
    return int(count);
}

bool isBlank(const CsvRecord& record) {
    return record.firstFilledExtra == 0 &&
           std::all_of(record.fields.begin(), record.fields.end(),
                       [](const CsvField& field) { return field.bytes.isEmpty(); });
}

} // namespace

QByteArray Utf8Blocks::more() {
    if (m_badLine > 0) {
        throw FeedError(message(Msg::FeedNotUtf8, m_label, m_badLine));
    }
    for (;;) {
        QByteArray bytes = m_member.read(kBlockBytes);
        const bool last = bytes.isEmpty();
        if (last && m_validator.insideCharacter()) {
            throw FeedError(message(Msg::FeedNotUtf8, m_label, m_linesBefore + 1));
        }
        const qsizetype bad = m_validator.firstBad(bytes);
        if (bad >= 0) {
            // The bytes before the fault are read first, so the fault is met where the reader
            // meets it, whatever blocks the file came in.
            bytes.truncate(bad);
        }
        m_linesBefore += lineEnds(bytes);
        if (bad >= 0) {
            m_badLine = m_linesBefore + 1;
        }
        if (heldAsStart(bytes, last || m_badLine > 0)) {
            continue;
        }
        if (!bytes.isEmpty() || last) {
            return bytes;
        }
        if (m_badLine > 0) {
            throw FeedError(message(Msg::FeedNotUtf8, m_label, m_badLine));
        }
        // The block held the byte-order mark alone: the text starts in the next one.
    }
}

bool Utf8Blocks::heldAsStart(QByteArray& bytes, bool last) {
    if (!m_atStart) {
        return false;
    }
    m_start.append(bytes);
    if (!last && m_start.size() < kByteOrderMark.size() && kByteOrderMark.startsWith(m_start)) {
        return true;
    }
    m_atStart = false;
    bytes = std::move(m_start);
    if (bytes.startsWith(kByteOrderMark)) {
        bytes.remove(0, kByteOrderMark.size());
    }
    return false;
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
    m_text = std::make_unique<Utf8Blocks>(*m_member, m_label);
    readHeader(columns);
}

void FeedTable::readHeader(std::initializer_list<Column> columns) {
    // Records keep only the fields up to the last column asked for.
    m_reader = std::make_unique<CsvReader>(*m_text, kHeaderFields);
    const CsvRecord* names = nextRecord();
    int widest = 0;
    size_t i = 0;
    for (const Column& column : columns) {
        if (names) {
            for (size_t f = 0; f < names->fields.size(); ++f) {
                if (names->fields[f].text().trimmed() == QStringView(column.name)) {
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

const CsvRecord* FeedTable::nextRecord() {
    const CsvRecord* record = m_reader->next();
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
    return m_record != nullptr;
}

QByteArrayView FeedTable::bytes(size_t column) const {
    const int field = m_index[column];
    if (m_record == nullptr || field < 0 || size_t(field) >= m_record->fields.size()) {
        return {};
    }
    return m_record->fields[size_t(field)].bytes;
}

} // namespace fareboard::hy3
