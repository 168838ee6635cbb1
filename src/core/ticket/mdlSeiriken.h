// mdlSeiriken: the ticket plug-in calls of the companion library.
#pragma once

#include "core/ticket/PlgInfo.h"
#include "core/ticket/TicketValues.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>

namespace fareboard {

// The ticket plug-in calls of the companion library, over our own plug-in reader and painter.
// Each reads the plug-in file anew, as the library does: a file changed on disk is seen at
// the next call.
namespace mdlSeiriken {

// What writes a text into a control: the notes box, or an item appended to a list.
using TextSink = std::function<void(const QString& text)>;

// Fills info from a valid plug-in and returns non-zero; 0 for anything else, info untouched.
int32_t QN4_GetPlgInfo(const QString& path, PlgInfo& info);
// Writes the plug-in's notes (possibly empty) through textBox; non-zero when it did.
int32_t QN4_SetPlgComment(const QString& path, const TextSink& textBox);
// Appends each operator name through addItem, in the plug-in's order; non-zero when read.
int32_t QN4_SetCorpAddList(const QString& path, const TextSink& addItem);
// Draws the ticket on surface from its top-left corner; non-zero when drawn. A path that is
// not a valid plug-in draws nothing.
int32_t QN4_DrawSeiriken(const QString& path, QImage& surface, const TicketValues& ticket);
// The library's own form of the call, its values one by one: corp is the operator list's
// position (−1 none).
inline int32_t QN4_DrawSeiriken(const QString& path, QImage& surface, const QString& stopName,
                                const QString& date, const QString& time, int32_t routeNo,
                                int16_t ticketNo, int16_t row, int16_t corp) {
    return QN4_DrawSeiriken(path, surface, {stopName, date, time, routeNo, ticketNo, row, corp});
}

} // namespace mdlSeiriken
} // namespace fareboard
