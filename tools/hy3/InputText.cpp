#include "InputText.h"

#include "platform/ShiftJis.h"

#include <QStringDecoder>

namespace fareboard::hy3 {

InputText InputText::decode(const QByteArray& bytes) {
    constexpr QByteArrayView utf8Bom("\xEF\xBB\xBF");
    const QByteArray body = bytes.startsWith(utf8Bom) ? bytes.sliced(utf8Bom.size()) : bytes;
    // Only the mark at the very start is dropped; one further in stays part of the text.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8.decode(body);
    if (!utf8.hasError()) {
        return {std::move(text), false};
    }
    return {sjis::decode(bytes), true};
}

} // namespace fareboard::hy3
