#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace fareboard::sjis {

// Shift_JIS as Windows writes it (code page 932, through iconv's "CP932").

// Whether a byte starts a double-byte character.
bool isLeadByte(unsigned char c);

// The CP932 bytes of a text, or nothing when a character has no CP932 form.
std::optional<QByteArray> encode(const QString& text);

// The CP932 bytes of a text; a character without a CP932 form becomes '?'.
QByteArray encodeLossy(const QString& text);

// The first `most` different characters of a text that have no CP932 form, in the order they
// come; the cost is one conversion of the text, however many there are.
QList<char32_t> missingCharacters(const QString& text, qsizetype most);

// The text of CP932 bytes; a byte sequence that is not CP932 decodes to U+FFFD. Never throws.
QString decode(const QByteArray& bytes);

class Converter;

// decode() for many texts in a row, such as the names of a file: opening a converter costs
// more than converting a name, so this one opens it once, when the first non-ASCII text comes.
class Decoder {
public:
    Decoder();
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    QString decode(const QByteArray& bytes);

private:
    std::unique_ptr<Converter> m_converter;
};

} // namespace fareboard::sjis
