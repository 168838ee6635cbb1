// SettingsFile: the settings file's records and their codec.
#pragma once

#include "core/platform/Choosers.h"
#include "core/settings/CtrlDataInfo.h"
#include "core/settings/DegitInfo.h"
#include "core/settings/FormInfo.h"
#include "core/settings/OptionFields.h"

#include <QByteArray>

#include <cstdint>

namespace fareboard {

// Everything the settings file keeps, record by record in the file's order: the options, the
// control panel, the board window's place, the colour chooser's custom colours and the digit
// settings of the 40 fare cells.
struct SettingsRecord {
    OptionInfo options = defaultOptionInfo(QString());
    CtrlDataInfo panel;
    FormInfo board;
    CustomColors customColors{};
    // The number of cell entries as read; the file always holds 40 and says 40.
    int16_t degitCount = BoardLayout::kCellCount;
    DegitInfoTable degits{};
    bool operator==(const SettingsRecord&) const = default;
};

// The file's bytes: little-endian numbers, no gaps, texts as a 16-bit byte count and their
// Shift_JIS bytes. A character Shift_JIS lacks is written as '?'; a text of more than 65535
// bytes raises AppError 6 (overflow).
QByteArray encodeSettings(const SettingsRecord& record);

// Reads the sequence from the start of bytes; what follows it is ignored. A file that ends
// before the sequence does raises AppError 62 (input past end of file). Text bytes that are not
// Shift_JIS read as U+FFFD.
SettingsRecord decodeSettings(const QByteArray& bytes);

// The longest sequence there can be (every text at 65535 bytes): no reader needs more.
qint64 maxSettingsBytes();

} // namespace fareboard
