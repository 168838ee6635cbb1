// The text as MeCab reads it and as espeak-ng says it: normalising, pauses and bounds.
#include "core/speech/SpeechText.h"

#include <algorithm>
#include <array>

namespace fareboard {

namespace {

// Where espeak-ng pauses: the mark it is given, followed by a blank (without one, "." between
// kana is not a clause end and the kana around it are spelled out).
struct Pause {
    char16_t from;
    const char16_t* to;
};
constexpr std::array<Pause, 26> kPauses{{
    {u'、', u", "}, {u',', u", "},  {u'・', u", "}, {u':', u", "},  {u';', u", "},  {u'(', u", "},
    {u')', u", "},  {u'[', u", "},  {u']', u", "},  {u'{', u", "},  {u'}', u", "},  {u'「', u", "},
    {u'」', u", "}, {u'『', u", "}, {u'』', u", "}, {u'【', u", "}, {u'】', u", "}, {u'〈', u", "},
    {u'〉', u", "}, {u'《', u", "}, {u'》', u", "}, {u'。', u". "}, {u'.', u". "},  {u'\n', u". "},
    {u'?', u"? "},  {u'!', u"! "},
}};

// Rare kana the voice spells out, and the kana that say the same.
struct Replacement {
    char16_t from;
    const char16_t* to;
};
constexpr std::array<Replacement, 7> kRareKana{{
    {u'ヵ', u"カ"},
    {u'ヶ', u"ケ"},
    {u'ヮ', u"ワ"},
    {u'ヷ', u"ヴァ"},
    {u'ヸ', u"ヴィ"},
    {u'ヹ', u"ヴェ"},
    {u'ヺ', u"ヴォ"},
}};

// リャ, リュ, リョ (long or short) as espeak-ng's own phonemes; the longer forms first.
struct Phonemes {
    const char16_t* kana;
    const char16_t* phonemes;
};
constexpr std::array<Phonemes, 8> kRyPhonemes{{
    {u"リャー", u"[[r`_ja:]]"},
    {u"リュー", u"[[r`_ju:]]"},
    {u"リュウ", u"[[r`_ju:]]"},
    {u"リョー", u"[[r`_jo:]]"},
    {u"リョウ", u"[[r`_jo:]]"},
    {u"リャ", u"[[r`_ja]]"},
    {u"リュ", u"[[r`_ju]]"},
    {u"リョ", u"[[r`_jo]]"},
}};

constexpr char16_t kHiraganaFirst = u'ぁ';
constexpr char16_t kHiraganaLast = u'ゖ';
constexpr char16_t kKatakanaFirst = u'ァ';
constexpr char16_t kKatakanaLast = u'ヺ';
constexpr char16_t kHiraganaToKatakana = u'ァ' - u'ぁ';
constexpr char16_t kLongVowel = u'ー';

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// A comma between digits with exactly three digits after it.
bool isDigitGroupComma(const QString& text, qsizetype i) {
    if (text[i] != u',' || i == 0 || !isDigit(text[i - 1]) || i + 3 >= text.size()) {
        return false;
    }
    for (qsizetype k = i + 1; k <= i + 3; ++k) {
        if (!isDigit(text[k])) {
            return false;
        }
    }
    return i + 4 == text.size() || !isDigit(text[i + 4]);
}

bool isSmallVowel(char16_t c) {
    return c == u'ァ' || c == u'ィ' || c == u'ゥ' || c == u'ェ' || c == u'ォ';
}
bool isSmallY(char16_t c) {
    return c == u'ャ' || c == u'ュ' || c == u'ョ';
}

// What the last kana given leaves for the next one to lean on.
enum class Before {
    Nothing,  // start, pause or word break: nothing to combine with
    Syllable, // a kana with its vowel: small kana and "ー" combine with it
    Moraic,   // ン or ッ: small kana stand alone, "ー" cannot follow
    Long,     // ー: another one may follow
};

// At most kMaxSpeechText units, not splitting a surrogate pair.
QString bounded(const QString& text) {
    QString left = text.left(kMaxSpeechText);
    if (!left.isEmpty() && left.back().isHighSurrogate()) {
        left.chop(1);
    }
    return left;
}

} // namespace

QString normalizeSpeechText(const QString& text) {
    // Bounded before NFKC, which may lengthen a text, and after it.
    const QString normalized = bounded(bounded(text).normalized(QString::NormalizationForm_KC));
    QString joined;
    joined.reserve(normalized.size());
    for (qsizetype i = 0; i < normalized.size(); ++i) {
        if (!isDigitGroupComma(normalized, i)) {
            joined += normalized[i];
        }
    }
    return joined;
}

QString espeakInput(const QString& reading) {
    QString kana = espeakKana(reading);
    for (const Phonemes& ry : kRyPhonemes) {
        kana.replace(QString::fromUtf16(ry.kana), QString::fromUtf16(ry.phonemes));
    }
    return kana;
}

QString espeakKana(const QString& reading) {
    QString kana;
    kana.reserve(reading.size());
    Before before = Before::Nothing;
    auto wordBreak = [&kana, &before](const char16_t* mark) {
        kana += QString::fromUtf16(mark);
        before = Before::Nothing;
    };
    for (const QChar ch : reading) {
        char16_t c = ch.unicode();
        if (c >= kHiraganaFirst && c <= kHiraganaLast) {
            c = char16_t(c + kHiraganaToKatakana);
        }
        if (const auto* pause = std::find_if(kPauses.begin(), kPauses.end(),
                                             [c](const Pause& p) { return p.from == c; });
            pause != kPauses.end()) {
            wordBreak(pause->to);
            continue;
        }
        if (const auto* rare = std::find_if(kRareKana.begin(), kRareKana.end(),
                                            [c](const Replacement& r) { return r.from == c; });
            rare != kRareKana.end()) {
            kana += QString::fromUtf16(rare->to);
            before = Before::Syllable;
            continue;
        }
        if (c == kLongVowel) {
            if (before == Before::Syllable || before == Before::Long) {
                kana += QChar(c);
                before = Before::Long;
            }
            continue;
        }
        if (c < kKatakanaFirst || c > kKatakanaLast) {
            wordBreak(u" ");
            continue;
        }
        if ((isSmallVowel(c) || isSmallY(c)) && before != Before::Syllable) {
            c = char16_t(c + 1); // the full-size kana follows its small form
        }
        kana += QChar(c);
        before = (c == u'ン' || c == u'ッ') ? Before::Moraic : Before::Syllable;
    }
    // Pauses alone say nothing: without a kana there is nothing to speak.
    if (std::none_of(kana.begin(), kana.end(),
                     [](QChar c) { return c >= kKatakanaFirst && c <= kKatakanaLast; })) {
        return {};
    }
    return kana.simplified();
}

} // namespace fareboard
