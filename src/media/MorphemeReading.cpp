/*
 * Builds one katakana string from the words of a MeCab analysis. pronunciationField picks the
 * pronunciation out of a feature line; readingOf then walks the words and reads each as a number,
 * by that pronunciation, or character by character when neither serves. Nothing is kept between
 * calls, and single kanji are looked up through the callback the caller passes.
 */
#include "media/MorphemeReading.h"

#include "media/JapaneseNumber.h"

#include <algorithm>
#include <array>

namespace fareboard {

namespace {

constexpr int kPronunciationField = 8;

// The Japanese names of the Latin letters, as a station announcement spells "JR" or "IC".
const std::array<QString, 26> kLetterNames{
    QStringLiteral("エー"),   QStringLiteral("ビー"),       QStringLiteral("シー"),
    QStringLiteral("ディー"), QStringLiteral("イー"),       QStringLiteral("エフ"),
    QStringLiteral("ジー"),   QStringLiteral("エイチ"),     QStringLiteral("アイ"),
    QStringLiteral("ジェー"), QStringLiteral("ケー"),       QStringLiteral("エル"),
    QStringLiteral("エム"),   QStringLiteral("エヌ"),       QStringLiteral("オー"),
    QStringLiteral("ピー"),   QStringLiteral("キュー"),     QStringLiteral("アール"),
    QStringLiteral("エス"),   QStringLiteral("ティー"),     QStringLiteral("ユー"),
    QStringLiteral("ブイ"),   QStringLiteral("ダブリュー"), QStringLiteral("エックス"),
    QStringLiteral("ワイ"),   QStringLiteral("ゼット")};

// Signs that are words when read aloud.
struct SignName {
    char16_t sign;
    const char16_t* name;
};
constexpr std::array<SignName, 3> kSignNames{{
    {u'%', u"パーセント"},
    {u'&', u"アンド"},
    {u'+', u"プラス"},
}};

constexpr char16_t kHiraganaFirst = u'ぁ';
constexpr char16_t kHiraganaLast = u'ゖ';
// Both kana blocks run in the same order, so one distance serves the whole range: ぁ (U+3041) plus
// 0x60 is ァ (U+30A1), and ゖ (U+3096) becomes ヶ (U+30F6).
constexpr char16_t kHiraganaToKatakana = u'ァ' - u'ぁ';

bool hasKanji(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        // A kanji beyond the basic plane takes two UTF-16 units; tested singly, neither half would
        // count as Han.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (QChar::script(code) == QChar::Script_Han) {
            return true;
        }
    }
    return false;
}

// A dictionary's pronunciation that is itself in kanji (ipadic reads 々 as 々) reads nothing.
QString kanaPronunciation(const QString& pronunciation) {
    // Empty sends readingOf on to unknownWordReading, just as for a word without a pronunciation.
    return hasKanji(pronunciation) ? QString() : pronunciation;
}

bool allDigits(const QString& text) {
    // std::all_of is true of an empty range, so an empty text has to be ruled out first. Only
    // ASCII digits count.
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString katakana(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        if (c >= kHiraganaFirst && c <= kHiraganaLast) {
            c = QChar(char16_t(c.unicode() + kHiraganaToKatakana));
        }
    }
    return out;
}

// An unknown word, character by character.
QString unknownWordReading(const QString& surface, const KanjiReading& kanjiReading) {
    QString reading;
    for (qsizetype i = 0; i < surface.size(); ++i) {
        const QChar c = surface[i];
        const bool pair =
            c.isHighSurrogate() && i + 1 < surface.size() && surface[i + 1].isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(c, surface[i + 1]) : c.unicode();
        const QString character = surface.mid(i, pair ? 2 : 1);
        i += pair ? 1 : 0;
        if (QChar::script(code) == QChar::Script_Han) {
            // The callback may be unset, and calling an empty std::function throws; the kanji is
            // then left out of the reading.
            if (kanjiReading) {
                reading += katakana(kanaPronunciation(kanjiReading(character)));
            }
        } else if (c.isLetter() && c.unicode() < 0x80) {
            // The bound of 0x80 keeps the index within the 26 names; a full-width letter goes to
            // the last branch instead. Either case works: "j" becomes J, index 9, ジェー.
            reading += kLetterNames[size_t(c.toUpper().unicode() - u'A')];
        } else if (const auto* sign =
                       std::find_if(kSignNames.begin(), kSignNames.end(),
                                    [c](const SignName& s) { return s.sign == c.unicode(); });
                   sign != kSignNames.end()) {
            reading += QString::fromUtf16(sign->name);
        } else {
            reading += katakana(character);
        }
    }
    return reading;
}

} // namespace

QString pronunciationField(QStringView feature) {
    int field = 0;
    bool quoted = false;
    QString value;
    for (qsizetype i = 0; i < feature.size(); ++i) {
        const QChar c = feature[i];
        if (c == u'"') {
            // Within quotes a doubled quote stands for one quote character, so "a""b" gives a"b; a
            // single one opens or closes the quoting.
            if (quoted && i + 1 < feature.size() && feature[i + 1] == u'"') {
                value += c;
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == u',' && !quoted) {
            // Stops before the clear below, so value still holds the wanted field.
            if (field == kPronunciationField) {
                break;
            }
            ++field;
            value.clear();
        } else {
            value += c;
        }
    }
    // A line may end with the wanted field, without a comma after it, so the count is checked here
    // and not in the loop. A line of seven fields ends with field at 6 and gives nothing.
    if (field != kPronunciationField || value == u"*") {
        return {};
    }
    return value;
}

QString readingOf(const std::vector<Morpheme>& morphemes, const KanjiReading& kanjiReading) {
    QString reading;
    for (size_t i = 0; i < morphemes.size(); ++i) {
        const Morpheme& word = morphemes[i];
        if (word.spaceBefore) {
            reading += u' ';
        }
        // Digits are tried before the dictionary, so a number is read as a whole even when its
        // word has a pronunciation.
        if (allDigits(word.surface)) {
            reading += japaneseNumber(word.surface);
            // A decimal is three words with no blanks between them: "3", ".", "14" gives the
            // number 3, テン, then the digits of 14. With a blank or no digits after it, the point
            // is read as a word of its own.
            if (i + 2 < morphemes.size() && morphemes[i + 1].surface == u"." &&
                !morphemes[i + 1].spaceBefore && !morphemes[i + 2].spaceBefore &&
                allDigits(morphemes[i + 2].surface)) {
                reading += QStringLiteral("テン") + japaneseDigits(morphemes[i + 2].surface);
                // Passes the point and the decimals; the loop's own step then moves on to the next
                // word.
                i += 2;
            }
        } else if (const QString kana = kanaPronunciation(word.pronunciation); !kana.isEmpty()) {
            reading += katakana(kana);
        } else {
            reading += unknownWordReading(word.surface, kanjiReading);
        }
    }
    return reading;
}

} // namespace fareboard
