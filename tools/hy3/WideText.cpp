// The widening of a stop name's one-byte characters.
#include "WideText.h"

namespace fareboard::hy3 {

namespace {

constexpr char16_t kFirstAsciiSign = u'!';
constexpr char16_t kLastAsciiSign = u'~';
// Full-width forms follow the order of ASCII, so one distance (0xFEE0) serves the whole range: A,
// U+0041, becomes U+FF21.
constexpr char16_t kFullWidthOffset = u'！' - u'!';
constexpr char16_t kFirstHalfWidthKana = u'｡';
constexpr char16_t kLastHalfWidthKana = u'ﾟ';
constexpr char16_t kHalfWidthVoiced = u'ﾞ';
constexpr char16_t kHalfWidthSemiVoiced = u'ﾟ';
constexpr char16_t kFirstHiragana = u'ぁ';
constexpr char16_t kLastHiragana = u'ゖ';
constexpr char16_t kHiraganaIterations[] = {u'ゝ', u'ゞ'};
constexpr char16_t kKatakanaOffset = u'ア' - u'あ';

// The character a voiced mark makes of a kana before it, or nothing where none (ア with ﾞ).
QChar voiced(QChar kana, char16_t mark) {
    // The combining marks are used because normalization joins only those to a kana: カ with U+3099
    // composes to ガ. A pair with no composed form stays two characters long and gives a null
    // QChar.
    const QString joined = QString(kana) + QChar(mark == kHalfWidthVoiced ? u'\u3099' : u'\u309A');
    const QString composed = joined.normalized(QString::NormalizationForm_C);
    return composed.size() == 1 ? composed.front() : QChar();
}

// Adds one character to `out`, or changes its last one. A voiced mark looks back at a kana that
// earlier calls already widened, so characters must come in text order: ｶ gives カ, then ﾞ turns it
// into ガ.
void appendWide(QString& out, QChar c) {
    const char16_t u = c.unicode();
    if (u >= kFirstAsciiSign && u <= kLastAsciiSign) {
        out += QChar(char16_t(u + kFullWidthOffset));
    } else if (u == u' ') {
        out += u'\u3000';
    } else if (u == u'¥') {
        out += u'￥';
    } else if (u == u'‾') {
        out += u'￣';
    } else if (u < kFirstHalfWidthKana || u > kLastHalfWidthKana) {
        out += c;
    } else if ((u == kHalfWidthVoiced || u == kHalfWidthSemiVoiced) && !out.isEmpty() &&
               !voiced(out.back(), u).isNull()) {
        out.back() = voiced(out.back(), u);
    } else if (u == kHalfWidthVoiced || u == kHalfWidthSemiVoiced) {
        // A mark that joins nothing is written as a spacing one; the compatibility form used below
        // would give a combining mark.
        out += u == kHalfWidthVoiced ? u'゛' : u'゜';
    } else {
        // Every other half-width kana has one full-width character as its compatibility form.
        out += QString(c).normalized(QString::NormalizationForm_KC);
    }
}

} // namespace

// The result is never longer than `name`, and widening it again changes nothing, so names can be
// compared whether typed widened or not.
QString widened(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        appendWide(out, c);
    }
    return out;
}

// Widening comes first, so half-width kana are already joined with their marks.
QString katakanaReading(const QString& reading) {
    QString out = widened(reading);
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        // The range stops at ゖ because the same offset would turn the marks ゛ and ゜ after it into
        // ・ and ー. The iteration marks ゝ and ゞ lie beyond them and do shift correctly, to ヽ and ヾ.
        if ((u >= kFirstHiragana && u <= kLastHiragana) || u == kHiraganaIterations[0] ||
            u == kHiraganaIterations[1]) {
            c = QChar(char16_t(u + kKatakanaOffset));
        }
    }
    return out;
}

} // namespace fareboard::hy3
