// TicketDrawing: the drawing of the numbered ticket at a stop, as the panel calls it.
#pragma once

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
    // Draws the ticket of the plug-in file pluginPath onto surface. date and time are the
    // texts printed ("03-15-2008", "09:05:30"); routeNo is the route as a number; row is the
    // stop row from 1; corp is the operator list position (−1 none). The result is the
    // library's and is not used by the board refresh.
    virtual int32_t QN4_DrawSeiriken(const QString& pluginPath, QImage& surface,
                                     const QString& stopName, const QString& date,
                                     const QString& time, int32_t routeNo, int16_t ticketNo,
                                     int16_t row, int16_t corp) = 0;
};

// No plug-in engine: the preview stays blank.
class BlankTicketDrawing : public TicketDrawing {
public:
    int32_t QN4_DrawSeiriken(const QString&, QImage&, const QString&, const QString&,
                             const QString&, int32_t, int16_t, int16_t, int16_t) override {
        return 0;
    }
};

// The program's drawing: the plug-in file read and drawn by our own plug-in engine.
class PluginTicketDrawing : public TicketDrawing {
public:
    int32_t QN4_DrawSeiriken(const QString& pluginPath, QImage& surface, const QString& stopName,
                             const QString& date, const QString& time, int32_t routeNo,
                             int16_t ticketNo, int16_t row, int16_t corp) override {
        return mdlSeiriken::QN4_DrawSeiriken(pluginPath, surface, stopName, date, time, routeNo,
                                             ticketNo, row, corp);
    }
};

} // namespace fareboard
