// FakeTicketDrawing: drawings recorded, painted in one colour or by the real drawing.
#include "support/FakeTicketDrawing.h"

#include "support/CallLog.h"

namespace fareboard::test {

int32_t FakeTicketDrawing::QN4_DrawSeiriken(const QString& pluginPath, QImage& surface,
                                            const TicketValues& ticket) {
    m_calls.append({pluginPath, surface.deviceIndependentSize().toSize(), ticket});
    if (m_log) {
        m_log->add(QStringLiteral("QN4_DrawSeiriken %1").arg(ticket.row));
    }
    if (m_drawing) {
        return m_drawing->QN4_DrawSeiriken(pluginPath, surface, ticket);
    }
    surface.fill(QColor::fromRgb(kInk));
    return 1;
}

} // namespace fareboard::test
