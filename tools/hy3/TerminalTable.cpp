// The places of a text in a terminal, and tables aligned by them.
#include "TerminalTable.h"

#include <algorithm>
#include <array>
#include <utility>

namespace fareboard::hy3 {

namespace {

// The wide ranges that Japanese texts use: Hangul Jamo, CJK and kana, Hangul syllables, CJK
// compatibility, vertical and small forms, full-width forms, and the planes beyond the BMP
// that hold CJK extensions and emoji.
constexpr std::array<std::pair<char32_t, char32_t>, 9> kWide{{
    {0x1100, 0x115F},
    {0x2E80, 0x303E},
    {0x3041, 0xA4CF},
    {0xAC00, 0xD7A3},
    {0xF900, 0xFAFF},
    {0xFE30, 0xFE4F},
    {0xFF00, 0xFF60},
    {0xFFE0, 0xFFE6},
    {0x1F300, 0x3FFFD},
}};

bool isWide(char32_t c) {
    return std::any_of(kWide.begin(), kWide.end(),
                       [c](const auto& range) { return c >= range.first && c <= range.second; });
}

} // namespace

int terminalWidth(const QString& text) {
    int width = 0;
    for (const char32_t c : text.toUcs4()) {
        width += isWide(c) ? 2 : 1;
    }
    return width;
}

QStringList alignedRows(const std::vector<QStringList>& rows, const QString& indent) {
    std::vector<int> widths;
    for (const QStringList& row : rows) {
        widths.resize(std::max(widths.size(), size_t(row.size())), 0);
        for (qsizetype c = 0; c < row.size(); ++c) {
            widths[size_t(c)] = std::max(widths[size_t(c)], terminalWidth(row[c]));
        }
    }
    QStringList lines;
    for (const QStringList& row : rows) {
        QString line = indent;
        for (qsizetype c = 0; c < row.size(); ++c) {
            line += row[c];
            if (c + 1 < row.size()) {
                line += QString(widths[size_t(c)] - terminalWidth(row[c]) + 2, u' ');
            }
        }
        lines.append(line);
    }
    return lines;
}

} // namespace fareboard::hy3
