// MeCab's words of a text and how each is said.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace fareboard {

// One word of MeCab's analysis of a text.
struct Morpheme {
    Morpheme() = default;
    Morpheme(QString surface_, QString pronunciation_ = QString(), bool spaceBefore_ = false)
        : surface(std::move(surface_)), pronunciation(std::move(pronunciation_)),
          spaceBefore(spaceBefore_) {}

    QString surface;            // the word as written
    QString pronunciation;      // the dictionary's pronunciation, in katakana; empty when unknown
    bool spaceBefore = false;   // blanks stood before the word (MeCab skips them)
    QString partOfSpeech;       // the feature's first field ("名詞"); empty for an unknown word
    QString subclass;           // its second ("数", "接尾")
    bool fromKanjiList = false; // a single kanji's reading from the kanji list, which the
                                // dictionary knows only as a last resort
    QString spoken; // set by a rule of stop names: what the word says, in place of all else

    bool operator==(const Morpheme&) const = default;
};

// The fields of a MeCab feature line: comma-separated, a field in double quotes may hold commas
// and doubled quotes.
QStringList featureFields(QStringView feature);

// The pronunciation field (the ninth, index 8, with ipadic) of a MeCab feature line. Empty when
// the line has none or "*".
QString pronunciationField(QStringView feature);

// The mark in the third subclass field (index 3) of the bus-words dictionary's entries that
// come from the kanji list: readings of single kanji for when nothing else reads them.
inline const QString kKanjiListMark = QStringLiteral("漢字辞典");

// A morpheme of a MeCab feature line (see MecabReader).
Morpheme morphemeOf(const QString& surface, QStringView feature, bool spaceBefore);

// Reads one kanji (one code point) on its own; empty when it has no reading.
using KanjiReading = std::function<QString(const QString& kanji)>;

// The katakana reading of a text from its words: each known word by its pronunciation; a run
// of ASCII digits as a Japanese number (with a decimal part after "."); an unknown word by its
// own kana, its Latin letters by their Japanese names, each kanji by kanjiReading or not at all.
// Hiragana become katakana; marks and blanks are kept for the pauses, other symbols dropped. A
// word's `spoken` text, when set, is said as it stands. Each kanji that nothing reads is added
// to `unread` when given.
QString readingOf(const std::vector<Morpheme>& morphemes, const KanjiReading& kanjiReading,
                  QStringList* unread = nullptr);

// Hiragana as katakana; everything else as it is.
QString katakanaOf(const QString& text);

// A reading as it sounds, for telling whether two readings are said alike: kana only, long
// vowels written either way (おう, おお and オー alike, えい as えー), ヲ as オ, ヂ and ヅ as ジ
// and ズ.
QString soundOf(const QString& reading);

// Whether the kana at a place of a reading begins a word of its own.
using StartsAWord = std::function<bool(qsizetype at)>;

// Katakana as written (コウエン, クウコウ) as they are said, written the way the dictionary
// writes a pronunciation (コーエン, クーコー), which is what espeak-ng says as a long vowel: a
// ウ after an O or a U lengthens that vowel and becomes ー, unless `startsAWord` says that the
// ウ begins a word of its own (大内 オオ|ウチ, 小梅 コ|ウメ). A ウ before a small vowel (ウェ)
// is a syllable of its own, and エイ stays, as the dictionary writes it.
QString longVowelsOf(const QString& kana, const StartsAWord& startsAWord = {});

} // namespace fareboard
