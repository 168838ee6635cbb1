// What check says about a readings list.
#pragma once

#include "core/broadcast/BroadcastFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace fareboard {
class MecabReader;
class ReadingsList;
} // namespace fareboard

namespace fareboard::hy3 {

// What check says about a readings list (readings.csv): each line the announcements leave out
// or use only in part, then a summary.
struct ReadingsReport {
    QStringList problems;
    QString summary; // "readings.csv: 読み 12 行（録音つき 2 行）"

    static ReadingsReport of(const QByteArray& bytes, const QString& path);
};

// The warnings on how the announcements say a broadcast file's rows, with the readings list
// beside it: each kanji no word reads (said by the kanji list's reading, or not at all) and each
// recording that cannot be played, by line.
QStringList speechWarnings(const std::vector<BroadcastRow>& rows, const QString& path,
                           MecabReader& mecab, const ReadingsList* readings);

} // namespace fareboard::hy3
