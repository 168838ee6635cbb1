// The spoken reading of a number written in digits, in katakana.
#pragma once

#include <QString>
#include <QStringView>

namespace fareboard {

// The spoken reading of a number written in ASCII digits, in katakana as MeCab gives
// pronunciations ("123" → "ヒャクニジューサン", "300" → "サンビャク"). Numbers up to 9999兆 are
// read as numbers; a longer run of digits, or one that starts with 0 and has more digits (a
// telephone or ticket number), is read digit by digit. Anything but ASCII digits gives "".
QString japaneseNumber(QStringView digits);

// The reading of the digits after a decimal point: one digit at a time ("05" → "ゼロゴ").
QString japaneseDigits(QStringView digits);

} // namespace fareboard
