#pragma once

#include "media/BroadcastFile.h"

#include <QString>
#include <QStringList>

namespace fareboard::hy3 {

// What check says about a broadcast data file: its problems, one line each, or a summary.
struct BroadcastReport {
    QStringList problems;
    QString summary; // "12tp.csv: 放送 20 行、運賃送り連動 17 行、サウンド指定 5 行"

    static BroadcastReport of(const BroadcastFile& file, const QString& label);
};

} // namespace fareboard::hy3
