// The options dialog's list entries and its choosers' file filters.
#include "options/OptionTexts.h"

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
        // With the first two formats this gives "1,2,3... 40" and "0,1,2... 39", before the suffix
        // is added.
        QString entry = format.prefix + u' ' + QString::number(format.last);
        // The list is empty only on the first pass, so the suffix marks whichever format stands
        // first in kTicketFormats; reordering that table moves the mark.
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
    // A count of 3 gives "1", "2", "3"; a count of 0 skips the loop and returns an empty list.
    for (int n = 1; n <= count; ++n) {
        entries.append(QString::number(n));
    }
    return entries;
}

// Combo2 and Combo3 have worded entries and are answered first, their lengths coming from their
// text arrays; other fields get plain numbers. The field indexes kOptionFields directly, so it
// must be a valid position there.
QStringList optionListEntries(int field) {
    if (field == optionField("Combo2")) {
        return ticketFormatEntries();
    }
    if (field == optionField("Combo3")) {
        return {kFontOptions.begin(), kFontOptions.end()};
    }
    // The cells and the fare columns are numbered from 1.
    return numberEntries(kOptionFields[size_t(field)].listEntries);
}

} // namespace fareboard::OptionTexts
