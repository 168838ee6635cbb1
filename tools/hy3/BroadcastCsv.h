// The broadcast data file of an import's announcements.
#pragma once

#include "core/broadcast/BroadcastFile.h"

#include <QByteArray>

#include <vector>

namespace fareboard::hy3 {

// The broadcast data file of these announcements, as the simulator reads it: CP932, CRLF, one
// line per row, the text always in double quotes (a quote in it doubled), then the link and
// sound flags. Every text must be one CP932 holds.
QByteArray broadcastCsv(const std::vector<BroadcastRow>& rows);

} // namespace fareboard::hy3
