// The warnings for stop names the stop-name display's two-byte pieces cut.
#pragma once

#include "core/fares/FareRow.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace fareboard::hy3 {

// A warning for each stop name with a full-width character that the stop-name display's
// two-byte pieces cut in two, naming the stop, the character and its place; label names the
// file.
QStringList splitNameWarnings(const std::vector<FareRow>& rows, const QString& label);

} // namespace fareboard::hy3
