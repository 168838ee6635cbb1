// What check says about a broadcast data file.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace fareboard::hy3 {

// What check says about a broadcast data file: its problems, one line each, or a summary.
struct BroadcastReport {
    QStringList problems;
    QString summary; // "12tp.csv: 放送 20 行、運賃送り連動 17 行、サウンド指定 5 行"

    // Reads the bytes of a broadcast data file; label names it in the lines.
    static BroadcastReport of(const QByteArray& bytes, const QString& label);
};

} // namespace fareboard::hy3
