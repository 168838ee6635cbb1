// TicketBarcode: the bar codes a ticket plug-in can print, and their modules.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace fareboard {

// The bar codes a ticket plug-in can print.
enum class TicketSymbology { Codabar, Itf, Code128 };

// The modules of a one-row bar code from left to right, true for a bar, as zint encodes data
// (ASCII) without quiet zones; empty, with zint's reason in error, when it refuses the data.
// Interleaved 2 of 5 takes an even number of digits only: zint would add a leading zero to an
// odd one, and the ticket would then carry a digit the plug-in did not ask for.
std::vector<bool> barcodeModules(TicketSymbology symbology, const QByteArray& data, QString& error);

} // namespace fareboard
