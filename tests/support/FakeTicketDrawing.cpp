// FakeTicketDrawing: drawings recorded, painted in one colour or by the real drawing.
#include "support/FakeTicketDrawing.h"

#include "support/CallLog.h"

namespace fareboard::test {

int32_t FakeTicketDrawing::QN4_DrawSeiriken(const QString& pluginPath, QImage& surface,
                                            const QString& stopName, const QString& date,
                                            const QString& time, int32_t routeNo, int16_t ticketNo,
                                            int16_t row, int16_t corp) {
    m_calls.append({pluginPath, surface.deviceIndependentSize().toSize(), stopName, date, time,
                    routeNo, ticketNo, row, corp});
    if (m_log) {
        m_log->add(QStringLiteral("QN4_DrawSeiriken %1").arg(row));
    }
    if (m_drawing) {
        return m_drawing->QN4_DrawSeiriken(pluginPath, surface, stopName, date, time, routeNo,
                                           ticketNo, row, corp);
    }
    surface.fill(QColor::fromRgb(kInk));
    return 1;
}

} // namespace fareboard::test
