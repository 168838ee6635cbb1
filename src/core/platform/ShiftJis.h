// Shift_JIS as Windows writes it (code page 932): decoding, encoding and its byte classes.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace fareboard::sjis {

// Shift_JIS as Windows writes it (code page 932, through iconv's "CP932").

// Whether a byte starts a double-byte character.
constexpr bool isLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// The CP932 bytes of a text, or nothing when a character has no CP932 form.
std::optional<QByteArray> encode(const QString& text);

// The CP932 bytes of a text; a character without a CP932 form becomes '?'.
QByteArray encodeLossy(const QString& text);

// The first `most` different characters of a text that have no CP932 form, in the order they
// come; the cost is one conversion of the text, however many there are.
QList<char32_t> missingCharacters(const QString& text, qsizetype most);

// The text of CP932 bytes; a byte sequence that is not CP932 decodes to U+FFFD. Never throws.
QString decode(QByteArrayView bytes);

// decode() for many texts in a row, such as the names of a file. Decoding looks characters up
// in a table, so a decoder costs nothing to make or keep.
class Decoder {
public:
    QString decode(QByteArrayView bytes);
    // The same into a text the caller keeps, whose buffer is reused when nothing else holds it.
    void decode(QByteArrayView bytes, QString& text);
};

} // namespace fareboard::sjis
