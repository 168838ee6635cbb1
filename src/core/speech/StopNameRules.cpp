// StopNameRules: the sound changes of numbers and counters, and the words names say otherwise.
#include "core/speech/StopNameRules.h"

#include "core/speech/JapaneseNumber.h"

#include <algorithm>
#include <array>

namespace fareboard {

namespace {

// How a number's last sound changes before a counter: the number's reading ending in `from`
// ends in `to` instead.
struct SoundChange {
    const char16_t* from;
    const char16_t* to;
};

struct Counter {
    const char16_t* surface;
    std::array<SoundChange, 4> changes;
};

// A counter starting with a voiceless sound doubles the consonant after 1, 8 and 10; one
// starting with a voiced sound does not (1番 イチバン, 1号 イチゴー), and 条 takes the old
// readings of 4, 7 and 9 (4条 ヨジョー, 7条 シチジョー, 9条 クジョー).
constexpr std::array<Counter, 8> kCounters{{
    {u"丁目", {{{u"イチ", u"イッ"}, {u"ハチ", u"ハッ"}, {u"ジュー", u"ジュッ"}, {u"", u""}}}},
    {u"丁", {{{u"イチ", u"イッ"}, {u"ハチ", u"ハッ"}, {u"ジュー", u"ジュッ"}, {u"", u""}}}},
    {u"条", {{{u"ヨン", u"ヨ"}, {u"ナナ", u"シチ"}, {u"キュー", u"ク"}, {u"", u""}}}},
    // 区 doubles after 6 as well (六区 ロック).
    {u"区", {{{u"イチ", u"イッ"}, {u"ロク", u"ロッ"}, {u"ハチ", u"ハッ"}, {u"ジュー", u"ジュッ"}}}},
    {u"番", {{{u"", u""}, {u"", u""}, {u"", u""}, {u"", u""}}}},
    // A school by its number (一中 イッチュー, the first junior high school).
    {u"中", {{{u"イチ", u"イッ"}, {u"ハチ", u"ハッ"}, {u"ジュー", u"ジュッ"}, {u"", u""}}}},
    {u"小", {{{u"イチ", u"イッ"}, {u"ハチ", u"ハッ"}, {u"ジュー", u"ジュッ"}, {u"", u""}}}},
    {u"小前", {{{u"イチ", u"イッ"}, {u"ハチ", u"ハッ"}, {u"ジュー", u"ジュッ"}, {u"", u""}}}},
}};

bool isKanji(QChar c) {
    return QChar::script(c.unicode()) == QChar::Script_Han || c == u'々';
}

bool isAllDigits(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool isNumber(const Morpheme& word) {
    return isAllDigits(word.surface) || (word.partOfSpeech == u"名詞" && word.subclass == u"数");
}

// What the number says before any change: digits as a Japanese number, a kanji numeral by
// the dictionary.
QString numberReading(const Morpheme& word) {
    if (!word.spoken.isEmpty()) {
        return word.spoken;
    }
    return isAllDigits(word.surface) ? japaneseNumber(word.surface)
                                     : katakanaOf(word.pronunciation);
}

const Counter* counterAt(const std::vector<Morpheme>& words, size_t i) {
    if (i >= words.size() || words[i].spaceBefore) {
        return nullptr;
    }
    const QString& surface = words[i].surface;
    for (const Counter& counter : kCounters) {
        if (surface == QStringView(counter.surface)) {
            return &counter;
        }
    }
    return nullptr;
}

void changeCounterSounds(std::vector<Morpheme>& words) {
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        const Counter* counter = counterAt(words, i + 1);
        if (!counter || !isNumber(words[i])) {
            continue;
        }
        const QString reading = numberReading(words[i]);
        for (const SoundChange& change : counter->changes) {
            const QStringView from(change.from);
            if (!from.isEmpty() && reading.endsWith(from)) {
                words[i].spoken =
                    reading.left(reading.size() - from.size()) + QString::fromUtf16(change.to);
                break;
            }
        }
    }
}

bool isNoun(const Morpheme& word) {
    return word.partOfSpeech == u"名詞" || word.pronunciation.isEmpty();
}

// A name ends at the end of the text, at a mark or blank, or where a particle or an auxiliary
// ("です") follows.
bool endsAName(const std::vector<Morpheme>& words, size_t i) {
    if (i + 1 >= words.size()) {
        return true;
    }
    const Morpheme& next = words[i + 1];
    return next.spaceBefore || next.partOfSpeech == u"記号" || next.partOfSpeech == u"助詞" ||
           next.partOfSpeech == u"助動詞" ||
           (!next.surface.isEmpty() && !next.surface.front().isLetterOrNumber());
}

// Words a name is made of that a general dictionary reads as a prefix, a suffix or the
// Sino-Japanese word, but that a place name says otherwise.
enum class Where {
    AfterANoun,   // anywhere after a noun
    AtTheEnd,     // as the name's last word, after a noun
    AfterAPlace,  // as the name's last word, after a noun that names no action (停車中 is
                  // during a stop)
    AtTheStart,   // as the name's first word, before a noun
    AfterANumber, // right after a number
    InTheMiddle,  // between two nouns
};
struct NameWord {
    const char16_t* surface;
    const char16_t* dictionary; // what the dictionary says
    const char16_t* inAName;    // what the name says
    Where where;
};
constexpr std::array<NameWord, 31> kNameWords{{
    {u"前", u"ゼン", u"マエ", Where::AfterANoun},         // 商工会議所前
    {u"前", u"ゼン", u"マエ", Where::AtTheStart},         // 前芝
    {u"橋", u"キョー", u"バシ", Where::AfterANoun},       // 昭和橋
    {u"寺", u"テラ", u"ジ", Where::AfterANoun},           // 台徳寺
    {u"寺前", u"テラマエ", u"ジマエ", Where::AfterANoun}, // 台徳寺前
    {u"原", u"ゲン", u"ハラ", Where::AfterANoun},         // 木浦原, not a given name
    {u"島", u"トー", u"ジマ", Where::AfterANoun},         // 蜂島
    {u"宿", u"ヤド", u"ジュク", Where::AfterANoun},       // 戸倉宿
    {u"塚", u"ツカ", u"ヅカ", Where::AfterANoun},         // 将軍塚
    {u"台", u"タイ", u"ダイ", Where::AfterANoun},         // 松元台
    {u"河原", u"カワラ", u"ガワラ", Where::AfterANoun},   // 地蔵河原
    {u"口", u"コー", u"グチ", Where::AtTheEnd},           // 団地口
    {u"口", u"クチ", u"グチ", Where::AtTheEnd},
    {u"下", u"カ", u"シタ", Where::AtTheEnd},        // 学校下
    {u"上", u"ジョー", u"カミ", Where::AtTheEnd},    // 川上
    {u"上", u"ノボル", u"カミ", Where::AtTheEnd},    // 戸倉上, not a given name
    {u"中", u"チュー", u"ナカ", Where::AfterAPlace}, // 団地中
    {u"上", u"ウエ", u"カミ", Where::AtTheStart},    // 上細越
    {u"上", u"ジョー", u"カミ", Where::AtTheStart},
    {u"下", u"シタ", u"シモ", Where::AtTheStart}, // 下六枚橋
    {u"下", u"カ", u"シモ", Where::AtTheStart},
    {u"下", u"ゲ", u"シモ", Where::AtTheStart},
    {u"中", u"チュー", u"ナカ", Where::AtTheStart}, // 中細越
    // Schools by their place or number: 西小 ニシショー, 三中 サンチュー, 二高 ニコー.
    {u"小前", u"コマエ", u"ショーマエ", Where::AfterANoun},
    {u"小前", u"コマエ", u"ショーマエ", Where::AfterANumber},
    {u"中前", u"チューゼン", u"チューマエ", Where::AfterANumber},
    {u"小", u"コ", u"ショー", Where::InTheMiddle}, // 荒牧小西
    {u"小", u"コ", u"ショー", Where::AfterANumber},
    {u"中", u"ナカ", u"チュー", Where::AfterANumber},
    {u"高", u"ダカ", u"コー", Where::AfterANumber},
    {u"高", u"タカ", u"コー", Where::AfterANumber},
}};

// A name starts at the start of the text, after a mark or a blank.
bool startsAName(const std::vector<Morpheme>& words, size_t i) {
    return i == 0 || words[i].spaceBefore || words[i - 1].partOfSpeech == u"記号" ||
           (!words[i - 1].surface.isEmpty() && !words[i - 1].surface.back().isLetterOrNumber());
}

bool placed(const std::vector<Morpheme>& words, size_t i, Where where) {
    switch (where) {
    case Where::AfterANoun:
        return i > 0 && !words[i].spaceBefore && isNoun(words[i - 1]) && !isNumber(words[i - 1]);
    case Where::AtTheEnd:
        return placed(words, i, Where::AfterANoun) && endsAName(words, i);
    case Where::AfterAPlace:
        return placed(words, i, Where::AtTheEnd) && words[i - 1].subclass != u"サ変接続";
    case Where::AtTheStart:
        return startsAName(words, i) && i + 1 < words.size() && !words[i + 1].spaceBefore &&
               isNoun(words[i + 1]);
    case Where::AfterANumber:
        return i > 0 && !words[i].spaceBefore && isNumber(words[i - 1]);
    case Where::InTheMiddle:
        return placed(words, i, Where::AfterANoun) && i + 1 < words.size() &&
               !words[i + 1].spaceBefore && isNoun(words[i + 1]) && !isNumber(words[i + 1]);
    }
    return false;
}

void readNameWords(std::vector<Morpheme>& words) {
    for (size_t i = 0; i < words.size(); ++i) {
        Morpheme& word = words[i];
        if (!word.spoken.isEmpty()) {
            continue;
        }
        for (const NameWord& rule : kNameWords) {
            if (word.surface == QStringView(rule.surface) &&
                katakanaOf(word.pronunciation) == QStringView(rule.dictionary) &&
                placed(words, i, rule.where)) {
                word.spoken = QString::fromUtf16(rule.inAName);
                break;
            }
        }
    }
}

void readGaBetweenKanji(std::vector<Morpheme>& words) {
    for (size_t i = 1; i + 1 < words.size(); ++i) {
        Morpheme& word = words[i];
        const Morpheme& before = words[i - 1];
        const Morpheme& after = words[i + 1];
        const bool small = word.surface == u"ヶ" || word.surface == u"ヵ";
        if ((small || word.surface == u"ケ") && !before.surface.isEmpty() &&
            !after.surface.isEmpty() && isKanji(after.surface.front()) &&
            (isKanji(before.surface.back()) || (small && before.surface.back().isLetter()))) {
            word.spoken = QStringLiteral("ガ");
        }
    }
}

void readDooriAtTheEnd(std::vector<Morpheme>& words) {
    for (size_t i = 1; i < words.size(); ++i) {
        Morpheme& word = words[i];
        if ((word.surface == u"通" || word.surface == u"通り") && word.spoken.isEmpty() &&
            !word.spaceBefore && isNoun(words[i - 1]) && endsAName(words, i)) {
            word.spoken = QStringLiteral("ドーリ");
        }
    }
}

// 行き after a name, before です or at the end of a phrase, is a destination (おやべ行きです),
// however the name before it was parsed; the verb's 行き goes on (行きます).
void readYukiOfADestination(std::vector<Morpheme>& words) {
    for (size_t i = 1; i < words.size(); ++i) {
        Morpheme& word = words[i];
        const bool phraseEnds = i + 1 >= words.size() || words[i + 1].spaceBefore ||
                                words[i + 1].partOfSpeech == u"記号" ||
                                words[i + 1].surface == u"です";
        if (word.surface == u"行き" && katakanaOf(word.pronunciation) == u"イキ" &&
            word.spoken.isEmpty() && !word.spaceBefore && phraseEnds) {
            word.spoken = QStringLiteral("ユキ");
        }
    }
}

} // namespace

void applyStopNameRules(std::vector<Morpheme>& words) {
    changeCounterSounds(words);
    readNameWords(words);
    readGaBetweenKanji(words);
    readDooriAtTheEnd(words);
    readYukiOfADestination(words);
}

} // namespace fareboard
