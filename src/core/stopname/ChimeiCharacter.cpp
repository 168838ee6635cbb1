// How a piece is placed in the glyph raster: nudged characters and vertical forms.
#include "core/stopname/ChimeiCharacter.h"

#include "core/platform/ShiftJis.h"

#include <QStringView>

#include <algorithm>
#include <array>

namespace fareboard {

namespace {

constexpr char16_t kLongVowel = u'ー';
constexpr char16_t kVerticalStroke = u'丨';
// Characters that sit one pixel too far left in the gothic face of FontMode 0.
constexpr std::array<char16_t, 2> kNudgedRight{u'申', u'山'};
constexpr ChimeiAdjustment kNudgeRight{1, 0, false};
// Horizontal forms whose vertical-writing form is the glyph with rows and columns swapped.
constexpr std::array<char16_t, 26> kTransposed{
    u'（', u'）', u'『', u'』', u'〔', u'〕', u'「', u'」', u'［', u'］', u'＜', u'＞', u'｛',
    u'｝', u'〈', u'〉', u'《', u'》', u'【', u'】', u'～', u'＝', u'→',  u'←',  u'⇒',  u'⇔'};
// The full stop and the comma go to the upper right of their cell in vertical writing.
constexpr std::array<char16_t, 2> kPunctuation{u'。', u'、'};
constexpr ChimeiAdjustment kPunctuationOffset{10, -10, false};

// The codes of FontMode 2 and 4, as signed 16-bit numbers.
constexpr int kFirstKanji = -30561; // 0x889F "亜"
constexpr int kFirstAlnum = -32177; // 0x824F "０"
constexpr int kLastAlnum = -32102;  // 0x829A "ｚ"

template <size_t N> bool isOneOf(QChar c, const std::array<char16_t, N>& set) {
    return std::find(set.begin(), set.end(), c.unicode()) != set.end();
}

ChimeiFace gothicWhen(bool gothic) {
    return gothic ? ChimeiFace::Gothic : ChimeiFace::Mincho;
}

} // namespace

ChimeiAdjustment adjustChimeiPiece(QString& piece, int16_t fontMode) {
    if (piece.size() != 1) {
        return {};
    }
    const QChar c = piece.front();
    if (c == kLongVowel) {
        piece = QString(QChar(kVerticalStroke));
        return {};
    }
    if (isOneOf(c, kNudgedRight)) {
        return fontMode == 0 ? kNudgeRight : ChimeiAdjustment{};
    }
    if (isOneOf(c, kTransposed)) {
        return {0, 0, true};
    }
    if (isOneOf(c, kPunctuation)) {
        return kPunctuationOffset;
    }
    return {};
}

int16_t chimeiSignedCode(const QString& piece) {
    if (piece.isEmpty()) {
        return 0;
    }
    const qsizetype length = piece.front().isHighSurrogate() && piece.size() > 1 ? 2 : 1;
    const QByteArray bytes = sjis::encodeLossy(piece.left(length));
    if (bytes.size() >= 2) {
        return int16_t(uint16_t((uint8_t(bytes[0]) << 8) | uint8_t(bytes[1])));
    }
    return bytes.isEmpty() ? int16_t(0) : int16_t(uint8_t(bytes[0]));
}

ChimeiFace chimeiFace(const QString& piece, int16_t fontMode) {
    const int code = chimeiSignedCode(piece);
    switch (fontMode) {
    case 1:
        return ChimeiFace::Mincho;
    case 2:
        return gothicWhen(code >= kFirstKanji);
    case 3:
        return gothicWhen(code < kFirstKanji);
    case 4:
        return gothicWhen(code >= kFirstAlnum && code <= kLastAlnum);
    default:
        return ChimeiFace::Gothic;
    }
}

} // namespace fareboard
