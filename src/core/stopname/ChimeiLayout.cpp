// ChimeiLayout: a name cut into cells and their standing or scrolling layout.
#include "core/stopname/ChimeiLayout.h"

#include "core/platform/QNT4Res.h"
#include "core/platform/ShiftJis.h"

#include <array>
#include <limits>

namespace fareboard {

namespace {

// First top and pitch of the standing layouts of 0 ... 6 cells; the two-cell row is the wide
// pair (any Mode but the close pair).
constexpr std::array<ChimeiLayout, kChimeiMaxStandingCells + 1> kStandingLayouts{{
    {0, 0, kChimeiStandingHeight},
    {80, 0, kChimeiStandingHeight},
    {32, 96, kChimeiStandingHeight},
    {16, 64, kChimeiStandingHeight},
    {8, 48, kChimeiStandingHeight},
    {4, 38, kChimeiStandingHeight},
    {0, 32, kChimeiStandingHeight},
}};
constexpr ChimeiLayout kClosePair{48, 64, kChimeiStandingHeight};

} // namespace

ChimeiLayout chimeiLayout(int32_t cellCount, int16_t mode) {
    if (cellCount == 2 && mode == kChimeiClosePairMode) {
        return kClosePair;
    }
    if (cellCount >= 0 && cellCount <= kChimeiMaxStandingCells) {
        return kStandingLayouts[size_t(cellCount)];
    }
    return {
        0, kChimeiCellPixels,
        int(qMin<qint64>(qint64(kChimeiCellPixels) * cellCount, std::numeric_limits<int>::max()))};
}

QList<SplitCharacter> splitCharacters(const QString& name) {
    const QByteArray bytes = sjis::encodeLossy(name);
    sjis::Decoder decoder; // one converter for all, however many characters are split
    QList<SplitCharacter> split;
    int position = 0;
    for (qsizetype at = 0; at < bytes.size(); ++position) {
        const qsizetype width = sjis::isLeadByte(static_cast<unsigned char>(bytes[at])) ? 2 : 1;
        if (width == 2 && at % 2 == 1) {
            split.append({position + 1, decoder.decode(bytes.mid(at, 2))});
        }
        at += width;
    }
    return split;
}

ChimeiCells::ChimeiCells(const QString& text)
    : m_bytes(sjis::encodeLossy(text)), m_byteLength(QNT4Res::LenB_ASCII(m_bytes)) {}

QString ChimeiCells::piece(int32_t i) const {
    if (i < 1 || i > pieceCount()) {
        return {};
    }
    return sjis::decode(QNT4Res::MidB_ASCII(m_bytes, 2 * i - 1, 2));
}

} // namespace fareboard
