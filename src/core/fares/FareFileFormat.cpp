// The fare data file's rows read and written, bounded by the bytes there are.
#include "core/fares/FareFileFormat.h"

#include "core/platform/LittleEndianCopy.h"
#include "core/platform/ShiftJis.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <limits>

namespace fareboard {

namespace {

// Turns the bytes of a fare data file into rows and back. Both parse functions move a ByteReader
// over the caller's bytes, and readRow takes a row only once the reader confirms that all of it is
// there. Encoding appends row by row and hands out its bytes only when the last row is in. Faults
// come back as a FareFileError whose offset is a byte position when reading and a row index when
// encoding.
constexpr qint64 kMaxNameBytes = std::numeric_limits<uint16_t>::max();
constexpr qint64 kMaxRows = std::numeric_limits<int16_t>::max();

// Without a reason of its own, the fault gets the standard description of its number.
FareFileError errorAt(ErrorNumber number, qint64 offset, const QString& reason = {}) {
    return {number, offset, reason.isEmpty() ? errorDescription(number) : reason};
}

// Reads little-endian fields from the file bytes; a field that does not fit is not read.
class ByteReader {
public:
    // Keeps a reference, so the byte array must outlive the reader.
    ByteReader(const QByteArray& bytes, qint64 offset) : m_bytes(bytes), m_offset(offset) {}

    qint64 offset() const { return m_offset; }
    // Subtracting from the size, not adding to the offset, cannot overflow. A negative offset or
    // one past the end has no room for a field.
    bool has(qint64 count) const {
        return m_offset >= 0 && count <= static_cast<qint64>(m_bytes.size()) - m_offset;
    }

    // Like take and i16s, this checks no bounds: call has() for the bytes first.
    uint16_t u16() {
        const auto value = qFromLittleEndian<uint16_t>(m_bytes.constData() + m_offset);
        m_offset += 2;
        return value;
    }
    int16_t i16() { return static_cast<int16_t>(u16()); }
    // The result is a view into the file bytes, valid only while they are unchanged.
    QByteArrayView take(qint64 count) {
        const QByteArrayView part(m_bytes.constData() + m_offset, count);
        m_offset += count;
        return part;
    }
    template <std::size_t N> void i16s(std::array<int16_t, N>& values) {
        copyLittleEndian16(m_bytes.constData() + m_offset, N, values.data());
        m_offset += qint64{2} * N;
    }

private:
    const QByteArray& m_bytes;
    qint64 m_offset;
};

// Reads one row at the reader's position into `row`; false when the row runs past the end of
// the bytes. The row is filled in place: a row is a few hundred bytes, worth not copying.
bool readRow(ByteReader& reader, sjis::Decoder& decoder, FareRow& row) {
    if (!reader.has(2)) {
        return false;
    }
    const qint64 nameBytes = reader.u16();
    // One check covers name, ticket number and columns before anything is written, so a cut row
    // leaves `row` untouched. A 6-byte name needs 6 + 304 - 2 = 308 bytes after its length field.
    if (!reader.has(nameBytes + kFareRowFixedBytes - 2)) {
        return false;
    }
    decoder.decode(reader.take(nameBytes), row.StopName);
    row.TicketNo = reader.i16();
    reader.i16s(row.Cols);
    return true;
}

// Low byte first: 304 (0x0130) becomes 30 01. Negative values come in as their 16-bit pattern, so
// -1 is FF FF and i16 reads it back as -1.
void appendLittleEndian(QByteArray& bytes, uint16_t value) {
    const char pair[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
    bytes.append(pair, 2);
}

QString unencodableReason(const QString& name) {
    return QStringLiteral("停名「%1」に Shift_JIS で表せない文字があります。").arg(name);
}

QString tooLongReason(const QString& name) {
    // A refused name has over 65535 bytes, so the message quotes just its first 16 characters.
    constexpr qsizetype kShown = 16;
    const QString shown = name.size() > kShown ? name.left(kShown) + u'…' : name;
    return QStringLiteral("停名「%1」が長すぎます (65535 バイトまで)。").arg(shown);
}

QString tooManyRowsReason(qsizetype count) {
    return QStringLiteral("停留所が多すぎます (%1 行; 32767 行まで)。").arg(count);
}

} // namespace

// Where the rows start and how many, as QByteArray::mid takes a part.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
FareRowsResult parseFareRows(const QByteArray& bytes, qint64 offset, int count) {
    FareRowsResult result;
    // Set before the early return, so asking for no rows gives back the starting offset.
    result.endOffset = offset;
    if (count <= 0) {
        return result;
    }
    // Each row takes at least its fixed bytes, so the bytes bound the rows worth reserving.
    const qint64 available = std::max<qint64>(0, static_cast<qint64>(bytes.size()) - offset);
    result.rows.reserve(
        static_cast<size_t>(std::min<qint64>(count, available / kFareRowFixedBytes)));
    ByteReader reader(bytes, offset);
    sjis::Decoder decoder;
    for (int r = 0; r < count; ++r) {
        const qint64 rowStart = reader.offset();
        FareRow row;
        if (!readRow(reader, decoder, row)) {
            // The rows read so far stay in the result. With 400 bytes, offset 2, count 2 and a
            // nameless first row, that row ends at 306 and the second does not fit: one row, error
            // offset and endOffset both 306. A negative starting offset is reported as 0.
            result.error = errorAt(ErrorNumber::InputPastEndOfFile, std::max<qint64>(rowStart, 0));
            return result;
        }
        result.rows.push_back(std::move(row));
        result.endOffset = reader.offset();
    }
    return result;
}

std::optional<FareFileError> parseFareRowsInto(const QByteArray& bytes, std::span<FareRow> rows) {
    ByteReader reader(bytes, 0);
    sjis::Decoder decoder;
    for (FareRow& row : rows) {
        const qint64 rowStart = reader.offset();
        if (!readRow(reader, decoder, row)) {
            // The offset counts from the start of the bytes passed in. LoadFareFile passes them
            // without the row count, so there it is 2 less than the position in the file.
            return errorAt(ErrorNumber::InputPastEndOfFile, rowStart);
        }
    }
    return std::nullopt;
}

std::optional<int16_t> readRowCount(const QByteArray& bytes) {
    ByteReader reader(bytes, 0);
    if (!reader.has(2)) {
        return std::nullopt;
    }
    // The sign is kept, so FF FF gives -1; the caller has to check the range.
    return reader.i16();
}

FareFileEncoding encodeFareFile(const std::vector<FareRow>& rows) {
    FareFileEncoding encoding;
    const auto count = static_cast<qsizetype>(rows.size());
    if (count > kMaxRows) {
        // Rows count from 0, so index 32767 is the first row beyond the limit.
        encoding.error = errorAt(ErrorNumber::Overflow, kMaxRows, tooManyRowsReason(count));
        return encoding;
    }
    QByteArray bytes;
    appendLittleEndian(bytes, static_cast<uint16_t>(count));
    for (qsizetype r = 0; r < count; ++r) {
        const FareRow& row = rows[static_cast<size_t>(r)];
        const std::optional<QByteArray> name = sjis::encode(row.StopName);
        if (!name) {
            encoding.error =
                errorAt(ErrorNumber::DeviceIoError, r, unencodableReason(row.StopName));
            return encoding;
        }
        // The limit applies to the encoded bytes, not the characters, because the length field
        // stores bytes.
        if (name->size() > kMaxNameBytes) {
            encoding.error = errorAt(ErrorNumber::Overflow, r, tooLongReason(row.StopName));
            return encoding;
        }
        appendLittleEndian(bytes, static_cast<uint16_t>(name->size()));
        bytes.append(*name);
        appendLittleEndian(bytes, static_cast<uint16_t>(row.TicketNo));
        for (const int16_t column : row.Cols) {
            appendLittleEndian(bytes, static_cast<uint16_t>(column));
        }
    }
    // Filled only here, so a refusal at any row leaves encoding.bytes empty.
    encoding.bytes = std::move(bytes);
    return encoding;
}

} // namespace fareboard
