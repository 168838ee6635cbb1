#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace fareboard::sjis {

// Shift_JIS as Windows writes it (code page 932, through iconv's "CP932").

// The CP932 bytes of a text, or nothing when a character has no CP932 form.
std::optional<QByteArray> encode(const QString& text);

// The CP932 bytes of a text; a character without a CP932 form becomes '?'.
QByteArray encodeLossy(const QString& text);

// The text of CP932 bytes; a byte sequence that is not CP932 decodes to U+FFFD. Never throws.
QString decode(const QByteArray& bytes);

} // namespace fareboard::sjis
