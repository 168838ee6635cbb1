// TicketCheck: ticketcheck, the check of ticket plug-in files.
#pragma once

#include <QStringList>
#include <QTextStream>

namespace fareboard::ticketcheck {

// ticketcheck FILE...: for each ticket plug-in file, one line on out: what it prints, or why it
// is refused. Returns 0 when every file is a valid plug-in, 1 when any is refused, 2 without
// files (the usage goes to err).
int run(const QStringList& files, QTextStream& out, QTextStream& err);

} // namespace fareboard::ticketcheck
