#include "options/OptionTexts.h"

namespace fareboard::OptionTexts {

QList<FileFilter> soundFilter() {
    return {{"Waveサウンド(*.wav)", "*.wav"},
            {"MP3サウンド(*.mp3)", "*.mp3"},
            {"MIDIシーケンス(*.mid)", "*.mid"}};
}

QList<FileFilter> panelFilter() {
    return {{"ビットマップ(*.bmp)", "*.bmp"},
            {"GIF画像(*.gif)", "*.gif"},
            {"JPEG画像(*.jpg)", "*.jpg"}};
}

QList<FileFilter> pluginFilter() {
    return {{"整理券プラグイン(*.4SP)", "*.4SP"}};
}

QStringList ticketFormatEntries() {
    QStringList entries;
    for (const auto& format : kTicketFormats) {
        QString entry = QString::fromUtf8(format.prefix) + u' ' + QString::number(format.last);
        if (entries.isEmpty()) {
            entry += QString::fromUtf8(kTicketFormatDefaultSuffix);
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

} // namespace fareboard::OptionTexts
