// Hy3File: a fare data file as the tool reads it.
#pragma once

#include "core/fares/FareRow.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace fareboard::hy3 {

// A fare data file as the tool reads it: stricter than the simulator's loader, since a file
// the simulator would refuse or read only in part is worth telling its maker about.
struct Hy3File {
    std::vector<FareRow> rows; // empty when there are problems
    QStringList problems;      // one line each; the file cannot be used
    QStringList warnings;      // one line each; the file is usable

    static Hy3File read(const QByteArray& bytes, const QString& label);

    // "12.hy3: 停留所 18、最初「…」、最後「…」、最高運賃 560 円".
    QString summary(const QString& label) const;
};

} // namespace fareboard::hy3
