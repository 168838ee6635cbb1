// How MeCab's words are said: their pronunciations, letters, signs and numbers.
#include "core/speech/MorphemeReading.h"

#include "core/speech/JapaneseNumber.h"

#include <algorithm>
#include <array>
#include <utility>

namespace fareboard {

namespace {

// Turns MeCab's feature lines into words and words into the katakana that is spoken. morphemeOf
// cuts a line with featureFields and picks fields by index. readingOf then walks the words in
// order and takes for each the first source that applies: its set text, a number, the dictionary's
// pronunciation, or unknownWordReading, which asks the caller's kanjiReading for each kanji.
// soundOf stands apart: its result is a key for comparing readings, not text to be said. Nothing
// is kept between calls.
constexpr int kPartOfSpeechField = 0;
constexpr int kSubclassField = 1;
constexpr int kMarkField = 3;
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
// Looked up only in unknownWordReading, so a pronunciation from the dictionary goes before these
// names.
constexpr std::array<SignName, 3> kSignNames{{
    {u'%', u"パーセント"},
    {u'&', u"アンド"},
    {u'+', u"プラス"},
}};

constexpr char16_t kHiraganaFirst = u'ぁ';
constexpr char16_t kHiraganaLast = u'ゖ';
// Both blocks list the kana in the same order, so one offset serves the whole range: ぁ is U+3041
// and ァ is U+30A1, 0x60 apart, which takes ゖ to ヶ.
constexpr char16_t kHiraganaToKatakana = u'ァ' - u'ぁ';

bool hasKanji(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        // A kanji outside the basic plane is two UTF-16 units; neither half alone has the Han
        // script, so the pair is joined before the test.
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
    // One kanji anywhere rejects the whole pronunciation, and the word is then read by its
    // characters.
    return hasKanji(pronunciation) ? QString() : pronunciation;
}

bool allDigits(const QString& text) {
    // The empty test is needed because all_of is true for an empty range.
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString katakana(const QString& text) {
    return katakanaOf(text);
}

// An unknown word, character by character.
QString unknownWordReading(const QString& surface, const KanjiReading& kanjiReading,
                           QStringList* unread) {
    QString reading;
    QString kana; // a stretch of kana as written, said with its long vowels (longVowelsOf)
    for (qsizetype i = 0; i < surface.size(); ++i) {
        const QChar c = surface[i];
        const bool pair =
            c.isHighSurrogate() && i + 1 < surface.size() && surface[i + 1].isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(c, surface[i + 1]) : c.unicode();
        const QString character = surface.mid(i, pair ? 2 : 1);
        // The low half is stepped over here, ahead of the branches, because the kana branch leaves
        // the loop body early.
        i += pair ? 1 : 0;
        QString said;
        if (QChar::script(code) == QChar::Script_Han) {
            // An empty std::function throws when called, so a missing kanjiReading counts as
            // having no reading.
            said = kanjiReading ? katakana(kanaPronunciation(kanjiReading(character))) : QString();
            if (said.isEmpty() && unread) {
                unread->append(character);
            }
        } else if (c.isLetter() && c.unicode() < 0x80) {
            // Both cases share one entry: c becomes C, index 2, シー. The ASCII test above keeps the
            // index within 0 to 25.
            said = kLetterNames[size_t(c.toUpper().unicode() - u'A')];
        } else if (const auto* sign =
                       std::find_if(kSignNames.begin(), kSignNames.end(),
                                    [c](const SignName& s) { return s.sign == c.unicode(); });
                   sign != kSignNames.end()) {
            said = QString::fromUtf16(sign->name);
        } else {
            // Kana wait in a run because longVowelsOf judges a ウ by its neighbours.
            kana += katakana(character);
            continue;
        }
        // The run goes out before the character that ended it, which keeps the written order, and
        // is emptied for the next one. A ウ right after a kanji, letter or sign opens a new run and
        // so is never lengthened.
        reading += longVowelsOf(std::exchange(kana, QString())) + said;
    }
    return reading + longVowelsOf(kana);
}

// The vowel a kana ends in, or 0.
char16_t vowelOf(QChar c) {
    static const QString a = QStringLiteral("アカガサザタダナハバパマヤラワャァ");
    static const QString i = QStringLiteral("イキギシジチヂニヒビピミリィ");
    static const QString u = QStringLiteral("ウクグスズツヅヌフブプムユルュゥヴ");
    static const QString e = QStringLiteral("エケゲセゼテデネヘベペメレェ");
    static const QString o = QStringLiteral("オコゴソゾトドノホボポモヨロヲョォ");
    for (const auto& [row, vowel] :
         {std::pair{&a, u'ア'}, {&i, u'イ'}, {&u, u'ウ'}, {&e, u'エ'}, {&o, u'オ'}}) {
        if (row->contains(c)) {
            return vowel;
        }
    }
    // ン, ッ and ー are in no row: there is no vowel to lengthen after them.
    return 0;
}

} // namespace

QString katakanaOf(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        if (c >= kHiraganaFirst && c <= kHiraganaLast) {
            c = QChar(char16_t(c.unicode() + kHiraganaToKatakana));
        }
    }
    return out;
}

QString longVowelsOf(const QString& kana, const StartsAWord& startsAWord) {
    static const QString oOrU =
        QStringLiteral("オコゴソゾトドノホボポモヨョロヲォウクグスズツヅヌフブプムユュルゥ");
    QString out = kana;
    // Starts at 1 because a first ウ has nothing to lengthen. The text is changed in place and the
    // next step sees the change: トウキョウ gives トーキョー, but コウウ gives コーウ, as ー is not in the list.
    // The length stays the same, so the places given to startsAWord hold for the input too.
    for (qsizetype i = 1; i < out.size(); ++i) {
        const bool syllable =
            i + 1 < out.size() && QStringLiteral("ァィゥェォ").contains(out[i + 1]);
        if (out[i] == u'ウ' && !syllable && oOrU.contains(out[i - 1]) &&
            !(startsAWord && startsAWord(i))) {
            out[i] = u'ー';
        }
    }
    return out;
}

QString soundOf(const QString& reading) {
    // Compatibility normalisation makes half-width kana full-width, so they compare equal to the
    // others.
    const QString kana = katakanaOf(reading.normalized(QString::NormalizationForm_KC));
    QString out;
    char16_t last = 0;
    for (QChar c : kana) {
        // Folded before the vowel tests, so that コヲ comes out as コー, like コオ.
        if (c == u'ヲ') {
            c = u'オ';
        } else if (c == u'ヂ') {
            c = u'ジ';
        } else if (c == u'ヅ') {
            c = u'ズ';
        }
        const bool kanaOrLong = (c >= u'ァ' && c <= u'ヺ') || c == u'ー';
        if (!kanaOrLong) {
            // A skipped character leaves the last vowel standing, so コ・ウ sounds like コウ.
            continue;
        }
        // Here last is the vowel of the kana before: コ leaves オ, so a following オ or ウ becomes ー,
        // and ケイ becomes ケー in the same way.
        const bool lengthens = last != 0 && ((c == last) || (c == u'ウ' && last == u'オ') ||
                                             (c == u'イ' && last == u'エ'));
        const bool plainVowel = QStringLiteral("アイウエオ").contains(c);
        if (c == u'ー' || (plainVowel && lengthens)) {
            out += u'ー';
            continue; // the vowel stays the one lengthened
        }
        out += c;
        last = vowelOf(c);
    }
    return out;
}

QStringList featureFields(QStringView feature) {
    QStringList fields;
    bool quoted = false;
    QString value;
    for (qsizetype i = 0; i < feature.size(); ++i) {
        const QChar c = feature[i];
        if (c == u'"') {
            // Inside quotes a doubled quote is one literal quote; a single one opens or closes.
            // Thus a,"b,c",d gives three fields, the second being b,c.
            if (quoted && i + 1 < feature.size() && feature[i + 1] == u'"') {
                value += c;
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == u',' && !quoted) {
            fields.append(std::exchange(value, QString()));
        } else {
            value += c;
        }
    }
    // The last field has no comma after it to store it. An empty line has no fields at all, while
    // a line ending in a comma has an empty last one.
    if (!feature.isEmpty()) {
        fields.append(value);
    }
    return fields;
}

QString pronunciationField(QStringView feature) {
    const QStringList fields = featureFields(feature);
    if (fields.size() <= kPronunciationField || fields[kPronunciationField] == u"*") {
        return {};
    }
    return fields[kPronunciationField];
}

Morpheme morphemeOf(const QString& surface, QStringView feature, bool spaceBefore) {
    const QStringList fields = featureFields(feature);
    // A field that is absent and one that is "*" both come out empty, so short feature lines need
    // no case of their own.
    const auto field = [&fields](int index) {
        return index < fields.size() && fields[index] != u"*" ? fields[index] : QString();
    };
    Morpheme word;
    word.surface = surface;
    word.pronunciation = field(kPronunciationField);
    word.spaceBefore = spaceBefore;
    word.partOfSpeech = field(kPartOfSpeechField);
    word.subclass = field(kSubclassField);
    word.fromKanjiList = field(kMarkField) == kKanjiListMark;
    return word;
}

QString readingOf(const std::vector<Morpheme>& morphemes, const KanjiReading& kanjiReading,
                  QStringList* unread) {
    QString reading;
    for (size_t i = 0; i < morphemes.size(); ++i) {
        const Morpheme& word = morphemes[i];
        if (word.spaceBefore) {
            reading += u' ';
        }
        if (!word.spoken.isEmpty()) {
            // Added unchanged, without the conversion to katakana that a pronunciation gets.
            reading += word.spoken;
        } else if (allDigits(word.surface)) {
            reading += japaneseNumber(word.surface);
            // The three words 300 . 05 become サンビャクテンゼロゴ. A blank before the point or the decimals
            // breaks the number, and each part is then read as a word of its own.
            if (i + 2 < morphemes.size() && morphemes[i + 1].surface == u"." &&
                !morphemes[i + 1].spaceBefore && !morphemes[i + 2].spaceBefore &&
                allDigits(morphemes[i + 2].surface)) {
                reading += QStringLiteral("テン") + japaneseDigits(morphemes[i + 2].surface);
                // Passes the point and the decimals, which are already said; the loop's own step
                // goes on to the word after them.
                i += 2;
            }
        } else if (const QString kana = kanaPronunciation(word.pronunciation); !kana.isEmpty()) {
            reading += katakana(kana);
        } else {
            reading += unknownWordReading(word.surface, kanjiReading, unread);
        }
    }
    return reading;
}

} // namespace fareboard
