// InputText: a CSV's encoding told from its lines.
#include "InputText.h"

#include "core/platform/ShiftJis.h"

#include <QStringDecoder>

namespace fareboard::hy3 {

namespace {

bool isAscii(QByteArrayView line) {
    for (const char c : line) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

bool isUtf8(QByteArrayView bytes) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString text = utf8.decode(bytes); // the decoder runs when its result is taken
    return !utf8.hasError();
}

void note(QList<int>& lines, int& count, int line) {
    if (++count <= MixedLines::kShown) {
        lines.append(line);
    }
}

// Which lines of a file that is not UTF-8 as a whole are UTF-8 beyond ASCII, and which are not
// UTF-8. Lines end as the CSV reader ends them (LF, CRLF or a lone CR), so the numbers agree
// with its own; no UTF-8 sequence holds a CR or LF byte, so no line cuts one in two.
std::optional<MixedLines> mixedLines(const QByteArray& bytes) {
    MixedLines mixed;
    int line = 1;
    qsizetype start = 0;
    while (start <= bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') {
            ++end;
        }
        const QByteArrayView text(bytes.constData() + start, end - start);
        if (!isAscii(text)) {
            if (isUtf8(text)) {
                note(mixed.utf8, mixed.utf8Count, line);
            } else {
                note(mixed.other, mixed.otherCount, line);
            }
        }
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() &&
            bytes[end + 1] == '\n') {
            ++end;
        }
        start = end + 1;
        ++line;
    }
    if (mixed.utf8Count == 0 || mixed.otherCount == 0) {
        return std::nullopt;
    }
    return mixed;
}

} // namespace

InputText InputText::decode(const QByteArray& bytes) {
    constexpr QByteArrayView utf8Bom("\xEF\xBB\xBF");
    const QByteArrayView body =
        bytes.startsWith(utf8Bom) ? QByteArrayView(bytes).sliced(utf8Bom.size()) : bytes;
    // Only the mark at the very start is dropped; one further in stays part of the text.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8.decode(body);
    if (!utf8.hasError()) {
        return {std::move(text), false, std::nullopt};
    }
    text = QString();
    if (std::optional<MixedLines> mixed = mixedLines(bytes)) {
        return {QString(), false, std::move(mixed)};
    }
    return {sjis::decode(bytes), true, std::nullopt};
}

} // namespace fareboard::hy3
