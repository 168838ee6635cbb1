// The fare CSV: a route's fare data as a spreadsheet holds it.
#pragma once

#include "core/fares/FareRow.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace fareboard::hy3 {

// A route's fare data as a spreadsheet holds it. Line 1 is a header; every further line is one
// stop: stop name, ticket number, then data columns 1, 2, … (at most kFareColumns; missing
// columns and empty numbers are 0). Blank lines at the end are not stops.
struct FareCsv {
    std::vector<FareRow> rows;
    QStringList problems; // one line each, naming the file (label), line and column
    QStringList warnings; // names written as other characters than the file's; rows are usable

    // Reads CSV bytes in UTF-8 or Shift_JIS; label names the file in the problems. The bytes
    // are taken, and let go once decoded.
    static FareCsv read(QByteArray bytes, const QString& label);

    // The CSV of these rows: UTF-8 without byte-order mark, LF line ends, the header
    // "停名,整理券番号,1,…,150", every column written, fields quoted only where they must be.
    static QByteArray write(const std::vector<FareRow>& rows);
};

} // namespace fareboard::hy3
