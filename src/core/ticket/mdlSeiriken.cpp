// mdlSeiriken: the companion library's ticket calls on the plug-in reader and painter.
#include "core/ticket/mdlSeiriken.h"

#include "core/ticket/TicketPainter.h"
#include "core/ticket/TicketPluginReader.h"

#include <QPainter>

namespace fareboard::mdlSeiriken {

int32_t QN4_GetPlgInfo(const QString& path, PlgInfo& info) {
    const TicketPluginRead read = readTicketPlugin(path);
    if (!read.plugin) {
        return 0;
    }
    info = read.plugin->info();
    return 1;
}

int32_t QN4_SetPlgComment(const QString& path, const TextSink& textBox) {
    const TicketPluginRead read = readTicketPlugin(path);
    if (!read.plugin) {
        return 0;
    }
    // The text belongs to read and is gone when this call returns, so a sink that needs it later
    // must copy it.
    textBox(read.plugin->notes);
    return 1;
}

int32_t QN4_SetCorpAddList(const QString& path, const TextSink& addItem) {
    const TicketPluginRead read = readTicketPlugin(path);
    if (!read.plugin) {
        return 0;
    }
    // A plug-in without operators never calls addItem, yet the result is still 1 because the file
    // was read.
    for (const QString& name : read.plugin->operators) {
        addItem(name);
    }
    return 1;
}

int32_t QN4_DrawSeiriken(const QString& path, QImage& surface, const TicketValues& ticket) {
    const TicketPluginRead read = readTicketPlugin(path);
    // A null image has no pixels for a painter to begin on, so it counts as not drawn.
    if (!read.plugin || surface.isNull()) {
        return 0;
    }
    // Declared after read, the painter is destroyed first and has finished with surface when the
    // caller gets it back.
    QPainter painter(&surface);
    paintTicket(painter, *read.plugin, read.plugin->printed(ticket));
    return 1;
}

} // namespace fareboard::mdlSeiriken
