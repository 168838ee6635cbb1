// WideText: a stop name with its one-byte characters widened.
#pragma once

#include <QString>

namespace fareboard::hy3 {

// A stop name with every character that Shift_JIS writes in one byte (ASCII letters, digits,
// signs and the space, half-width katakana, ¥ and ‾) as its full-width form: the stop-name
// display cuts a name's bytes into two-byte pieces, and a name of double-byte characters alone
// never has one cut in two. A voiced mark after a half-width kana joins it (ｶﾞ becomes ガ).
QString widened(const QString& name);

// A kana reading in katakana (hiragana become katakana; katakana, the long-vowel mark and
// anything else stay), widened as a name is. The speech reads a run of katakana as written,
// where it might read a hiragana は or へ as a particle.
QString katakanaReading(const QString& reading);

} // namespace fareboard::hy3
