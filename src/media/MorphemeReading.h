#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace fareboard {

// One word of MeCab's analysis of a text.
struct Morpheme {
    QString surface;          // the word as written
    QString pronunciation;    // the dictionary's pronunciation, in katakana; empty when unknown
    bool spaceBefore = false; // blanks stood before the word (MeCab skips them)

    bool operator==(const Morpheme&) const = default;
};

// The pronunciation field (the ninth, index 8, with ipadic) of a MeCab feature line: comma-
// separated, a field in double quotes may hold commas. Empty when the line has none or "*".
QString pronunciationField(QStringView feature);

// Reads one kanji (one code point) on its own; empty when it has no reading.
using KanjiReading = std::function<QString(const QString& kanji)>;

// The katakana reading of a text from its words: each known word by its pronunciation; a run
// of ASCII digits as a Japanese number (with a decimal part after "."); an unknown word by its
// own kana, its Latin letters by their Japanese names, each kanji by kanjiReading or not at all.
// Hiragana become katakana; marks and blanks are kept for the pauses, other symbols dropped.
QString readingOf(const std::vector<Morpheme>& morphemes, const KanjiReading& kanjiReading);

} // namespace fareboard
