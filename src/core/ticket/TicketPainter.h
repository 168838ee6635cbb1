// TicketPainter: the drawing of a plug-in's ticket for one stop.
#pragma once

#include "core/ticket/TicketPlugin.h"

class QPainter;

namespace fareboard {

// Draws a plug-in's ticket as it prints for one drawing, in the ticket's pixels from the
// painter's origin: the background, then the elements in their order. Bar codes are drawn only
// for a route from 1 to RouteMax (with a direction flag when the scheme needs one) and a
// ticket number from StopFrom to StopTo: a machine encodes nothing else.
void paintTicket(QPainter& painter, const TicketPlugin& plugin, const PrintedTicket& ticket);

// The font of a plug-in's face at a pixel size.
QFont ticketFont(TicketFont font, qreal pixels, bool bold);

} // namespace fareboard
