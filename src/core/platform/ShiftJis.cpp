// Shift_JIS decoded by the build's CP932 table and encoded by the C library's converter.
#include "core/platform/ShiftJis.h"

#include <QList>
#include <QtGlobal>

#include <array>
#include <cerrno>
#include <iconv.h>
#include <span>

namespace fareboard::sjis {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

// glibc's names for the two sides of the conversion: WCHAR_T is UCS-4 in host order.
constexpr const char* kCp932 = "CP932";
constexpr const char* kUcs4 = "WCHAR_T";
static_assert(sizeof(wchar_t) == sizeof(char32_t), "iconv's WCHAR_T must be UCS-4");

bool isAscii(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            return false;
        }
    }
    return true;
}

bool isTrailByte(unsigned char c) {
    return c >= 0x40 && c <= 0xFC && c != 0x7F;
}

// The decoding table made from the C library's CP932 converter at build time: kNoCharacter
// where CP932 has no character.
#include "core/platform/Cp932Table.inc"

constexpr uint16_t kNoCharacter = 0xFFFF;
constexpr unsigned char kFirstTrailByte = 0x40;

// The table's row of each lead byte (0x81 ... 0x9F, then 0xE0 ... 0xFC), -1 for other bytes.
constexpr std::array<int16_t, 256> kLeadRow = [] {
    std::array<int16_t, 256> rows{};
    int16_t next = 0;
    for (int byte = 0; byte < 256; ++byte) {
        rows[size_t(byte)] = isLeadByte(static_cast<unsigned char>(byte)) ? next++ : int16_t(-1);
    }
    return rows;
}();

} // namespace

// One iconv conversion descriptor, closed when it goes out of scope.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) {
            iconv_close(m_cd);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // iconv_open reports its failure as (iconv_t)-1.
    bool valid() const {
        // NOLINTNEXTLINE(performance-no-int-to-ptr)
        return m_cd != reinterpret_cast<iconv_t>(-1);
    }

    // Converts as much as it can; returns false with errno set when it stopped early.
    bool convert(char*& in, size_t& inLeft, char*& out, size_t& outLeft) {
        return iconv(m_cd, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1);
    }

    // Forgets any shift state left by a conversion that stopped on a bad sequence.
    void reset() { iconv(m_cd, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t m_cd;
};

QString decode(QByteArrayView bytes) {
    return Decoder().decode(bytes);
}

QString Decoder::decode(QByteArrayView bytes) {
    QString text;
    decode(bytes, text);
    return text;
}

void Decoder::decode(QByteArrayView bytes, QString& text) {
    // Every CP932 character is in the BMP, so one byte never yields more than one UTF-16 unit.
    text.resize(bytes.size());
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    for (qsizetype at = 0; at < size;) {
        const unsigned char first = in[at];
        uint16_t unit = kNoCharacter;
        // A lead byte with a proper trail byte is one character, or one unassigned; anything
        // else is one byte, so the next is read afresh.
        const int row = kLeadRow[first];
        if (row >= 0 && at + 1 < size && isTrailByte(in[at + 1])) {
            unit = kCp932Double[row][in[at + 1] - kFirstTrailByte];
            at += 2;
        } else {
            unit = kCp932Single[first];
            at += 1;
        }
        *out++ = unit == kNoCharacter ? kReplacement : char16_t(unit);
    }
    text.truncate(qsizetype(out - reinterpret_cast<char16_t*>(text.data())));
}

namespace {

// The characters of a text in UCS-4, a piece at a time: glibc converts UCS-4 to CP932 in one
// step, so a character it lacks costs one call, where from UTF-16 each costs a pass over all that
// follows; and no copy of the whole text is made. A lone surrogate stays as it is, which
// CP932 lacks.
class Ucs4Pieces {
public:
    static constexpr qsizetype kPiece = 1024;
    explicit Ucs4Pieces(const QString& text) : m_text(text) {}

    // The next piece, empty at the end.
    std::span<const char32_t> next() {
        qsizetype n = 0;
        const qsizetype size = m_text.size();
        while (n < kPiece && m_at < size) {
            const QChar c = m_text[m_at++];
            if (c.isHighSurrogate() && m_at < size && m_text[m_at].isLowSurrogate()) {
                m_piece[size_t(n++)] = QChar::surrogateToUcs4(c, m_text[m_at++]);
            } else {
                m_piece[size_t(n++)] = c.unicode();
            }
        }
        return {m_piece.data(), size_t(n)};
    }

private:
    const QString& m_text;
    qsizetype m_at = 0;
    std::array<char32_t, kPiece> m_piece{};
};

// Converts the text to CP932 with one converter, so the cost is linear in the text whatever it
// holds. Each character without a CP932 form is handed to `missing`, which says whether to go
// on; its place in the bytes is `substitute`, or nothing when there is no substitute. Returns
// nothing when the conversion stopped.
template <class Missing>
std::optional<QByteArray> encodeWith(const QString& text, std::optional<char> substitute,
                                     Missing missing) {
    if (isAscii(text)) {
        return text.toLatin1();
    }
    Converter converter(kCp932, kUcs4);
    if (!converter.valid()) {
        return std::nullopt;
    }
    QByteArray bytes(text.size() * 2, Qt::Uninitialized); // at most two bytes per UTF-16 unit
    char* out = bytes.data();
    size_t outLeft = static_cast<size_t>(bytes.size());
    Ucs4Pieces pieces(text);
    for (std::span<const char32_t> piece = pieces.next(); !piece.empty(); piece = pieces.next()) {
        char* in = const_cast<char*>(reinterpret_cast<const char*>(piece.data()));
        size_t inLeft = piece.size_bytes();
        while (inLeft > 0 && !converter.convert(in, inLeft, out, outLeft)) {
            if (errno != EILSEQ && errno != EINVAL) {
                return std::nullopt;
            }
            if (!missing(*reinterpret_cast<const char32_t*>(in)) || !substitute) {
                return std::nullopt;
            }
            in += sizeof(char32_t);
            inLeft -= sizeof(char32_t);
            *out++ = *substitute;
            --outLeft;
            converter.reset();
        }
    }
    bytes.truncate(out - bytes.data());
    return bytes;
}

} // namespace

std::optional<QByteArray> encode(const QString& text) {
    return encodeWith(text, std::nullopt, [](char32_t) { return false; });
}

QByteArray encodeLossy(const QString& text) {
    return encodeWith(text, '?', [](char32_t) { return true; }).value_or(QByteArray());
}

QList<char32_t> missingCharacters(const QString& text, qsizetype most) {
    QList<char32_t> found;
    if (most <= 0) {
        return found;
    }
    encodeWith(text, '?', [&found, most](char32_t character) {
        if (!found.contains(character)) {
            found.append(character);
        }
        return found.size() < most;
    });
    return found;
}

} // namespace fareboard::sjis
