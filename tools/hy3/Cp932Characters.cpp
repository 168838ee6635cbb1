// The characters of a text that CP932 cannot hold.
#include "Cp932Characters.h"

#include "core/platform/ShiftJis.h"

namespace fareboard::hy3 {

namespace {

constexpr int kShownCharacters = 5;

} // namespace

QString charactersWithoutCp932(const QString& text) {
    QString found;
    for (const char32_t c : sjis::missingCharacters(text, kShownCharacters)) {
        found += QString::fromUcs4(&c, 1);
    }
    return found;
}

} // namespace fareboard::hy3
