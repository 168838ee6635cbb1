// SpeechText: a text as the announcements read it, bounded in length.
#pragma once

#include <QString>

namespace fareboard {

// The longest text one announcement speaks, in UTF-16 units; the rest is not read. About three
// minutes of speech: synthesis time and memory stay bounded whatever a broadcast file holds.
inline constexpr qsizetype kMaxSpeechText = 1000;

// The text as MeCab reads it: NFKC (full-width digits and letters become ASCII, half-width kana
// full-width), at most kMaxSpeechText units, and digit-group commas dropped ("1,000" → "1000")
// so a number is one word.
QString normalizeSpeechText(const QString& text);

// What espeak-ng's Japanese voice is given for a katakana reading: only kana, the long-vowel
// mark and ASCII pause marks. Every other character (kanji, Latin letters, symbols) becomes a
// word break, so espeak-ng never spells a character out as "Chinese letter" or "Japanese
// letter"; hiragana becomes katakana; small kana and "ー" that cannot combine with what comes
// before them become full-size or are dropped. The voice misreads リャ, リュ and リョ as
// "rya-a", "rya-u" and "rya-o": they are given as espeak-ng phonemes in [[ ]], so the text must
// be synthesised with phoneme input on.
QString espeakInput(const QString& reading);

// espeakInput before the phonemes of リャ, リュ and リョ: the kana the synthesiser says, as a
// user reads them.
QString espeakKana(const QString& reading);

} // namespace fareboard
