// FakeTicketDrawing: a recording ticket drawing.
#pragma once

#include "core/ticket/TicketDrawing.h"

#include <QColor>
#include <QList>

namespace fareboard::test {

class CallLog;

// Records each drawing with its plug-in, surface size and ticket, and paints the whole surface
// in one colour, so a test sees on the preview that the plug-in drew; or, given the real
// drawing, records and lets it draw.
class FakeTicketDrawing : public TicketDrawing {
public:
    static constexpr QRgb kInk = 0xFF2040C0;

    struct Call {
        QString pluginPath;
        QSize surfaceSize;
        TicketValues ticket;
        bool operator==(const Call&) const = default;
    };

    explicit FakeTicketDrawing(CallLog* log = nullptr) : m_log(log) {}

    int32_t QN4_DrawSeiriken(const QString& pluginPath, QImage& surface,
                             const TicketValues& ticket) override;

    // Draws with drawing from now on; none: the one colour again.
    void drawWith(TicketDrawing* drawing) { m_drawing = drawing; }

    const QList<Call>& calls() const { return m_calls; }
    void clear() { m_calls.clear(); }

private:
    CallLog* m_log;
    TicketDrawing* m_drawing = nullptr;
    QList<Call> m_calls;
};

} // namespace fareboard::test
