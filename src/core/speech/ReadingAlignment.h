// The readings of single kanji, and a name's reading cut at its kanji.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace fareboard {

// The readings a kanji has on its own (on, kun with and without its okurigana, and the
// readings of names), in katakana, by kanji.
using KanjiReadings = QHash<char32_t, QStringList>;

// A text as written and its reading in katakana, named at each call: both are Japanese texts,
// and one passed as the other would be read wrongly without a word.
struct WrittenReading {
    QString written;
    QString reading;
};

// Where the reading of a name falls between its characters. Each way of saying the name
// character by character is tried: a kanji by one of its readings, voiced at the start (川
// ガワ) or with a doubled consonant at the end (日 ニッ), 々 as the kanji before it, kana as
// themselves (ヶ as カ, ガ or ケ). For each place of the reading: whether every such way starts a
// character's reading there. Empty when no way fits, or a character has no reading.
std::vector<bool> characterStarts(const WrittenReading& name, const KanjiReadings& kanjiReadings);

} // namespace fareboard
