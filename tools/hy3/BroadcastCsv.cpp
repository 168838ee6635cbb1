// The broadcast data file written for a route's announcements.
#include "BroadcastCsv.h"

#include "core/platform/ShiftJis.h"

namespace fareboard::hy3 {

QByteArray broadcastCsv(const std::vector<BroadcastRow>& rows) {
    QString text;
    for (const BroadcastRow& row : rows) {
        QString quoted = row.AnnounceText;
        quoted.replace(u'"', QStringLiteral("\"\""));
        text += u'"' + quoted + QStringLiteral("\",") + QString::number(row.LinkFlag) + u',' +
                QString::number(row.SoundFlag) + QStringLiteral("\r\n");
    }
    return sjis::encodeLossy(text);
}

} // namespace fareboard::hy3
