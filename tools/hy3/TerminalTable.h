// TerminalTable: tables whose columns line up in a terminal.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace fareboard::hy3 {

// How many places a text takes in a terminal: two for a full-width (East Asian wide)
// character, one for others.
int terminalWidth(const QString& text);

// The rows as lines of columns lined up for a terminal: each cell padded to its column's widest
// cell and two blanks, the last cell not padded, each line after `indent`.
QStringList alignedRows(const std::vector<QStringList>& rows, const QString& indent);

} // namespace fareboard::hy3
