// The ticket plug-in reader's check, and its painter's on what it read.
#include "ReaderChecks.h"
#include "core/ticket/TicketPainter.h"
#include "core/ticket/TicketPluginReader.h"

#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace fareboard::fuzz {

namespace {

// Gives checkBounds one rectangle per element, whatever its kind. A line has two end points in any
// order, so its rectangle is normalized; for one drawn right to left the width would otherwise be
// negative.
QRect placeOf(const TicketElement& element) {
    if (const auto* line = std::get_if<TicketLine>(&element)) {
        return QRect(line->line.p1(), line->line.p2()).normalized();
    }
    return std::visit(
        [](const auto& other) -> QRect {
            // The visitor is compiled for every kind of element, hence the test for a box. A kind
            // without one yields a null rectangle, which QRect::contains never accepts, so a new
            // kind needs a box or a branch like the line's.
            if constexpr (requires { other.box; }) {
                return other.box;
            } else {
                return {};
            }
        },
        element);
}

// A plug-in read must stay within the ticket it declares and within the format's bounds.
QString checkBounds(const TicketPlugin& plugin) {
    namespace limits = TicketPluginLimits;
    const QRect ticket(QPoint(0, 0), plugin.size);
    if (plugin.size.width() < 1 || plugin.size.height() < 1 ||
        plugin.size.width() > limits::kSide || plugin.size.height() > limits::kSide) {
        return QStringLiteral("a ticket beyond 1 … 2000 pixels was read");
    }
    if (plugin.elements.size() > size_t(limits::kElements) ||
        plugin.operators.size() > limits::kOperators) {
        return QStringLiteral("more elements or operators than the bounds were read");
    }
    for (const TicketElement& element : plugin.elements) {
        // A line may end on the ticket's far edge.
        if (!ticket.adjusted(0, 0, 1, 1).contains(placeOf(element))) {
            return QStringLiteral("an element outside the ticket was read");
        }
    }
    const PlgInfo info = plugin.info();
    // The barcodes are counted afresh from the elements, so that info() is compared with what was
    // read and not with a count of its own.
    const auto barcodes = std::count_if(plugin.elements.begin(), plugin.elements.end(),
                                        [](const TicketElement& element) {
                                            return std::holds_alternative<TicketBarcode>(element);
                                        });
    if (info.PrevWidth != plugin.size.width() || info.BarcodeCount != barcodes ||
        info.CanBarcode != (barcodes > 0 ? 1 : 0) || info.CorpSwitch != plugin.operators.size()) {
        return QStringLiteral("the plug-in's information does not match what was read");
    }
    return {};
}

// Drawn with ordinary and extreme arguments, the ticket paints nothing outside itself.
QString checkDrawing(const TicketPlugin& plugin) {
    // Leaves four pixels around the ticket where stray paint can land: a ticket of 100 by 50 gets
    // a surface of 108 by 58.
    const QSize margin(4, 4);
    QImage surface(plugin.size + margin * 2, QImage::Format_RGB32);
    const QRgb outside = qRgb(0, 255, 0);
    // The first ticket is put together by the plug-in from ordinary values. The second is built
    // directly, with texts of 300 characters and numbers at the ends of their types, to strain
    // layout and number formatting.
    const std::array<PrintedTicket, 2> drawings{{
        plugin.printed({QStringLiteral("市民病院前"), QStringLiteral("04-01-2024"),
                        QStringLiteral("09:05:30"), 12, 7, 7, -1}),
        {{QString(300, u'ー'), QString(300, u'9'), QString(), std::numeric_limits<int32_t>::max(),
          std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max(),
          std::numeric_limits<int16_t>::max()},
         plugin.operatorAt(std::numeric_limits<int16_t>::max()),
         QStringLiteral("1")},
    }};
    for (const PrintedTicket& ticket : drawings) {
        // Both drawings share the surface, so it is filled again before each.
        surface.fill(outside);
        QPainter painter(&surface);
        painter.translate(margin.width(), margin.height());
        paintTicket(painter, plugin, ticket);
        // Painting has to be finished before the pixels are read.
        painter.end();
        const QRect inner(QPoint(margin.width(), margin.height()), plugin.size);
        for (int y = 0; y < surface.height(); ++y) {
            const bool across = y < inner.top() || y > inner.bottom();
            for (int x = 0; x < surface.width();
                 x = across || x >= inner.right() ? x + 1 : inner.right() + 1) {
                if (!inner.contains(x, y) && surface.pixel(x, y) != outside) {
                    return QStringLiteral("the ticket painted outside itself");
                }
            }
        }
    }
    return {};
}

} // namespace

// The plug-in reader keeps its bounds and gives every refusal its reason; a plug-in it reads
// reads the same again and, where fonts can be had, draws within its ticket.
QString checkTicketPlugin(const QByteArray& input) {
    const TicketPluginRead read = parseTicketPlugin(input, QString());
    if (!read.plugin) {
        // A refusal needs both a fault other than None and a reason that opens with that fault's
        // headline.
        if (read.fault == PluginFault::None ||
            !read.reason.startsWith(pluginFaultHeadline(read.fault))) {
            return QStringLiteral("a refusal without its reason");
        }
        // Size outranks other faults: a file over the limit must be refused as TooLarge even if
        // its content is broken too. One of exactly kFileBytes is not over it.
        if (input.size() > TicketPluginLimits::kFileBytes && read.fault != PluginFault::TooLarge) {
            return QStringLiteral("a file beyond 1 MiB was read");
        }
        return {};
    }
    if (input.size() > TicketPluginLimits::kFileBytes) {
        return QStringLiteral("a file beyond 1 MiB was read");
    }
    // This has to come before the drawing, which allocates an image from the size the plug-in
    // declares.
    if (QString problem = checkBounds(*read.plugin); !problem.isEmpty()) {
        return problem;
    }
    // The two reads are compared through info(), not element by element.
    const TicketPluginRead again = parseTicketPlugin(input, QString());
    if (!again.plugin || again.plugin->info() != read.plugin->info()) {
        return QStringLiteral("the same bytes read differently");
    }
    // Without a QGuiApplication, as under a plain QCoreApplication or no application at all, text
    // cannot be drawn, so the check ends with what was read.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        return checkDrawing(*read.plugin);
    }
    return {};
}

} // namespace fareboard::fuzz
