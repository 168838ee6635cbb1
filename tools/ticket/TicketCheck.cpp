// TicketCheck: what a plug-in prints, or why it is refused.
#include "TicketCheck.h"

#include "core/ticket/TicketPluginReader.h"

#include <array>
#include <utility>

namespace fareboard::ticketcheck {

namespace {

// "230 × 112, prints the date, the time, the route number, 2 bar codes (route number and
// direction flag), 3 operator names".
QString summary(const TicketPlugin& plugin) {
    const PlgInfo info = plugin.info();
    QStringList prints;
    // Pairs each flag with its wording, in the order the summary lists them. Only the value 1
    // counts as set; another value leaves the item out.
    const std::array<std::pair<int32_t, const char*>, 4> fields{
        {{info.CanDate, "the date"},
         {info.CanTime, "the time"},
         {info.CanRouteNo, "the route number"},
         {info.CanStopName, "the stop name"}}};
    for (const auto& [can, what] : fields) {
        if (can == 1) {
            prints << QString::fromLatin1(what);
        }
    }
    // With BarcodeCount 2, %2 becomes "s" and the text starts "2 bar codes ("; with 1 it is empty.
    // A BarcodeScheme other than 1 is shown as route number and direction.
    if (info.CanBarcode == 1) {
        prints << QStringLiteral("%1 bar code%2 (%3, routes 1 … %4, tickets %5 … %6)")
                      .arg(info.BarcodeCount)
                      .arg(info.BarcodeCount == 1 ? QString() : QStringLiteral("s"))
                      .arg(info.BarcodeScheme == 1 ? QStringLiteral("serial")
                                                   : QStringLiteral("route number and direction"))
                      .arg(info.RouteMax)
                      .arg(info.StopFrom)
                      .arg(info.StopTo);
    }
    if (info.CorpSwitch >= 1) {
        prints << QStringLiteral("%1 operator names").arg(info.CorpSwitch);
    }
    // The ticket number is named for every plug-in, and the list follows after a comma only when
    // it has entries. A 230 by 112 plug-in with only the date set gives "a valid ticket plug-in,
    // 230 × 112, prints the ticket number, the date".
    return QStringLiteral("a valid ticket plug-in, %1 × %2, prints the ticket number%3")
        .arg(info.PrevWidth)
        .arg(info.PrevHeight)
        .arg(prints.isEmpty() ? QString()
                              : QStringLiteral(", ") + prints.join(QStringLiteral(", ")));
}

} // namespace

int run(const QStringList& files, QTextStream& out, QTextStream& err) {
    if (files.isEmpty()) {
        err << "usage: ticketcheck FILE.4SP...\n";
        return 2;
    }
    // One refused file makes the result 1 for the whole run, but the files after it are still
    // checked and told.
    int result = 0;
    for (const QString& file : files) {
        const TicketPluginRead read = readTicketPlugin(file);
        out << file << ": " << (read.plugin ? summary(*read.plugin) : read.reason) << '\n';
        if (!read.plugin) {
            result = 1;
        }
    }
    out.flush();
    return result;
}

} // namespace fareboard::ticketcheck
