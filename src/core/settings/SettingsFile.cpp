// The settings codec: one walk of the file's fields for the writer, the reader and the size bound.
#include "core/settings/SettingsFile.h"

#include "core/platform/AppError.h"
#include "core/platform/ShiftJis.h"

#include <QtEndian>

#include <limits>

namespace fareboard {

namespace {

// One field of a fixed record: its type in the file and the member that holds it.
template <class Record> struct MemberField {
    // Overload resolution picks the constructor by the member's width, so exactly one of the two
    // pointers is set. The other stays null, and walkMembers relies on that to choose between
    // them.
    constexpr MemberField(FieldType fieldType, int16_t Record::*member)
        : type(fieldType), narrow(member) {}
    constexpr MemberField(FieldType fieldType, int32_t Record::*member)
        : type(fieldType), wide(member) {}
    FieldType type;
    int16_t Record::*narrow = nullptr;
    int32_t Record::*wide = nullptr;
};

// The rows stand in file order, and the walk writes and reads them in that order. Moving, adding
// or dropping one changes where every later field lies, so files already saved would be misread.
constexpr std::array<MemberField<CtrlDataInfo>, 7> kPanelFields{{
    {FieldType::Int16, &CtrlDataInfo::EntryMode},
    {FieldType::Int32, &CtrlDataInfo::ScrollSpeed},
    {FieldType::Int32, &CtrlDataInfo::ScrollInterval},
    {FieldType::Check, &CtrlDataInfo::LateNight},
    {FieldType::Check, &CtrlDataInfo::PreviewUnfolded},
    {FieldType::Int32, &CtrlDataInfo::Left},
    {FieldType::Int32, &CtrlDataInfo::Top},
}};

constexpr std::array<MemberField<FormInfo>, 2> kBoardFields{{
    {FieldType::Int32, &FormInfo::Left},
    {FieldType::Int32, &FormInfo::Top},
}};

constexpr std::array<MemberField<DegitInfo>, 3> kDegitFields{{
    {FieldType::Int16, &DegitInfo::Shift},
    {FieldType::Int16, &DegitInfo::ZeroMode},
    {FieldType::Int16, &DegitInfo::FillZero},
}};

// A 16-bit member may only be a two-byte field.
template <class Record, size_t N>
consteval bool membersFitTheirTypes(const std::array<MemberField<Record>, N>& fields) {
    for (const MemberField<Record>& field : fields) {
        // Only 16-bit members are held to two bytes. A 32-bit member may be a field of either
        // width, because Writer checks its range and Reader widens it.
        if (field.narrow && fieldWidth(field.type) != 2) {
            return false;
        }
    }
    return true;
}
static_assert(membersFitTheirTypes(kPanelFields) && membersFitTheirTypes(kBoardFields) &&
              membersFitTheirTypes(kDegitFields));

// Members are handed on by reference, so the same walk lets Writer take values from the record and
// Reader put values into it.
template <class Io, class Record, size_t N>
void walkMembers(Io& io, const std::array<MemberField<Record>, N>& fields, Record& record) {
    for (const MemberField<Record>& field : fields) {
        if (field.narrow) {
            io.field(field.type, record.*field.narrow);
        } else {
            io.field(field.type, record.*field.wide);
        }
    }
}

// The file's sequence, walked alike by the writer and the reader.
template <class Io> void walkSettings(Io& io, SettingsRecord& record) {
    for (size_t i = 0; i < kOptionFields.size(); ++i) {
        OptionValue& value = record.options[i];
        // The type in kOptionFields decides which half of the option is used, and both arrays are
        // indexed alike, so their orders must agree.
        if (kOptionFields[i].type == FieldType::Text) {
            io.text(value.text);
        } else {
            io.field(kOptionFields[i].type, value.number);
        }
    }
    walkMembers(io, kPanelFields, record.panel);
    walkMembers(io, kBoardFields, record.board);
    for (OleColor& colour : record.customColors) {
        // The colour passes through a signed copy because field() takes an int32_t reference.
        // Storing it back is what delivers the value when reading; when writing it puts back the
        // same colour.
        auto value = int32_t(colour);
        io.field(FieldType::Colour, value);
        colour = OleColor(value);
    }
    // The count is carried but does not steer the loop below, which takes every entry of the table
    // whatever number was read.
    io.field(FieldType::Int16, record.degitCount);
    for (DegitInfo& degit : record.degits) {
        walkMembers(io, kDegitFields, degit);
    }
}

constexpr qint64 kMaxTextBytes = std::numeric_limits<uint16_t>::max();

class Writer {
public:
    void field(FieldType, int16_t& value) { put<int16_t>(value); }
    void field(FieldType type, int32_t& value) {
        // A 32-bit member in a two-byte field must fit it: -32768 and 32767 are written, while
        // 40000 raises the overflow error instead of being cut to -25536.
        if (fieldWidth(type) == 4) {
            put<int32_t>(value);
        } else if (value < std::numeric_limits<int16_t>::min() ||
                   value > std::numeric_limits<int16_t>::max()) {
            throw AppError(ErrorNumber::Overflow);
        } else {
            put<int16_t>(int16_t(value));
        }
    }
    void text(QString& text) {
        const QByteArray bytes = sjis::encodeLossy(text);
        // The encoded bytes are measured, not the characters, and before the cast: 65536 bytes
        // would otherwise be announced as a count of 0.
        if (bytes.size() > kMaxTextBytes) {
            throw AppError(ErrorNumber::Overflow);
        }
        put<uint16_t>(uint16_t(bytes.size()));
        m_bytes += bytes;
    }
    const QByteArray& bytes() const { return m_bytes; }

private:
    template <class T> void put(T value) {
        const T little = qToLittleEndian(value);
        m_bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
    }
    QByteArray m_bytes;
};

class Reader {
public:
    // The bytes are held by reference, not copied, so they must outlive the reader.
    explicit Reader(const QByteArray& bytes) : m_bytes(bytes) {}
    void field(FieldType, int16_t& value) { value = take<int16_t>(); }
    void field(FieldType type, int32_t& value) {
        // A two-byte value is widened with its sign, so the bytes FF FF become -1 and not 65535.
        value = fieldWidth(type) == 4 ? take<int32_t>() : take<int16_t>();
    }
    void text(QString& text) {
        const qsizetype count = take<uint16_t>();
        // The check must come before mid(), which would quietly return a shorter text if the bytes
        // ran out.
        need(count);
        text = m_decoder.decode(m_bytes.mid(m_position, count));
        m_position += count;
    }

private:
    void need(qsizetype count) const {
        // The position moves on only after this check has passed, so it never exceeds the size and
        // the difference is never negative.
        if (m_bytes.size() - m_position < count) {
            throw AppError(ErrorNumber::InputPastEndOfFile);
        }
    }
    template <class T> T take() {
        need(sizeof(T));
        const T value = qFromLittleEndian<T>(m_bytes.constData() + m_position);
        m_position += sizeof(T);
        return value;
    }
    const QByteArray& m_bytes;
    qsizetype m_position = 0;
    sjis::Decoder m_decoder;
};

// Counts the bytes the sequence can take at most.
class MaxSize {
public:
    void field(FieldType type, auto&) { m_bytes += fieldWidth(type); }
    // Two bytes hold the count and 65535 the longest text, so each text adds 65537.
    void text(QString&) { m_bytes += 2 + kMaxTextBytes; }
    qint64 bytes() const { return m_bytes; }

private:
    qint64 m_bytes = 0;
};

} // namespace

QByteArray encodeSettings(const SettingsRecord& record) {
    // The walk needs a record it may change, hence the copy. It also lets the count be set to the
    // table's size, whatever count an earlier file held.
    SettingsRecord written = record;
    written.degitCount = BoardLayout::kCellCount;
    Writer writer;
    walkSettings(writer, written);
    return writer.bytes();
}

SettingsRecord decodeSettings(const QByteArray& bytes) {
    // The record is filled locally and returned only after the whole walk, so a file that ends
    // early throws without handing out half-read settings.
    SettingsRecord record;
    Reader reader(bytes);
    walkSettings(reader, record);
    return record;
}

qint64 maxSettingsBytes() {
    // The record only gives the walk its shape; its values do not affect the sum.
    SettingsRecord record;
    MaxSize size;
    walkSettings(size, record);
    return size.bytes();
}

} // namespace fareboard
