// The options dialog's list entries and its choosers' file filters.
#include "options/OptionTexts.h"

#include "core/board/BoardLayout.h"
#include "core/fares/FareRow.h"
#include "core/settings/OptionFields.h"

namespace fareboard::OptionTexts {

QList<FileFilter> soundFilter() {
    return {{QStringLiteral("Waveサウンド(*.wav)"), QStringLiteral("*.wav")},
            {QStringLiteral("MP3サウンド(*.mp3)"), QStringLiteral("*.mp3")},
            {QStringLiteral("MIDIシーケンス(*.mid)"), QStringLiteral("*.mid")}};
}

QList<FileFilter> panelFilter() {
    return {{QStringLiteral("ビットマップ(*.bmp)"), QStringLiteral("*.bmp")},
            {QStringLiteral("GIF画像(*.gif)"), QStringLiteral("*.gif")},
            {QStringLiteral("JPEG画像(*.jpg)"), QStringLiteral("*.jpg")}};
}

QList<FileFilter> pluginFilter() {
    return {{QStringLiteral("整理券プラグイン(*.4SP)"), QStringLiteral("*.4SP")}};
}

QStringList ticketFormatEntries() {
    QStringList entries;
    for (const auto& format : kTicketFormats) {
        QString entry = format.prefix + u' ' + QString::number(format.last);
        if (entries.isEmpty()) {
            entry += kTicketFormatDefaultSuffix;
        }
        entries.append(entry);
    }
    return entries;
}

QStringList numberEntries(int count) {
    QStringList entries;
    entries.reserve(count);
    for (int n = 1; n <= count; ++n) {
        entries.append(QString::number(n));
    }
    return entries;
}

QStringList optionListEntries(int field) {
    const std::string_view control = kOptionFields[size_t(field)].control;
    if (control == "Combo2") {
        return ticketFormatEntries();
    }
    if (control == "Combo3") {
        return {kFontOptions.begin(), kFontOptions.end()};
    }
    // The fare column lists: the step sound's and the information digits' last one.
    if (control == "Combo1" || control == "Combo4(4)") {
        return numberEntries(kFareColumns);
    }
    if (control.starts_with("Combo4(")) {
        return numberEntries(BoardLayout::kCellCount);
    }
    return {};
}

} // namespace fareboard::OptionTexts
