// TicketDrawing: the drawing of the numbered ticket at a stop, as the panel calls it.
#pragma once

#include "core/ticket/TicketValues.h"
#include "core/ticket/mdlSeiriken.h"

#include <QImage>
#include <QString>

#include <cstdint>

namespace fareboard {

// The ticket plug-in's drawing of the numbered ticket issued at a stop (QN4_DrawSeiriken of
// the companion library), onto the panel's preview picture.
class TicketDrawing {
public:
    virtual ~TicketDrawing() = default;
    // Draws the ticket of the plug-in file pluginPath onto surface. The result is the
    // library's and is not used by the board refresh.
    virtual int32_t QN4_DrawSeiriken(const QString& pluginPath, QImage& surface,
                                     const TicketValues& ticket) = 0;
};

// No plug-in engine: the preview stays blank.
class BlankTicketDrawing : public TicketDrawing {
public:
    int32_t QN4_DrawSeiriken(const QString&, QImage&, const TicketValues&) override { return 0; }
};

// The program's drawing: the plug-in file read and drawn by our own plug-in engine.
class PluginTicketDrawing : public TicketDrawing {
public:
    int32_t QN4_DrawSeiriken(const QString& pluginPath, QImage& surface,
                             const TicketValues& ticket) override {
        return mdlSeiriken::QN4_DrawSeiriken(pluginPath, surface, ticket);
    }
};

} // namespace fareboard
