// The fare data round trip, shared by the fare readers' checks.
#pragma once

#include "core/fares/FareFileFormat.h"

#include <QByteArray>
#include <QString>

namespace fareboard::fuzz {

// Whether the rows read from a fare data file write back to what was read: to the very bytes
// when every name is ASCII (CP932 spells some characters two ways and a name with unreadable
// bytes has no CP932 form at all), and otherwise to rows that read back the same and write the
// same bytes again. read is parseFareRows of the whole file. Empty when it holds.
QString fareRoundTrip(const QByteArray& input, const FareRowsResult& read);

// Whether a text holds only ASCII characters.
bool isAscii(const QString& text);

} // namespace fareboard::fuzz
