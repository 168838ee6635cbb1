// The settings file reader's check.
#include "FareRoundTrip.h"
#include "ReaderChecks.h"
#include "core/platform/AppError.h"
#include "core/settings/SettingsFile.h"

#include <algorithm>

namespace fareboard::fuzz {

namespace {

bool textsAll(const SettingsRecord& record, bool (*holds)(const QString&)) {
    for (size_t i = 0; i < kOptionFields.size(); ++i) {
        if (kOptionFields[i].type == FieldType::Text && !holds(record.options[i].text)) {
            return false;
        }
    }
    return true;
}

bool readable(const QString& text) {
    return !text.contains(QChar(0xFFFD));
}

} // namespace

// A settings file reads whole or is refused as too short, never anything else, however long
// it is; what was read writes back to the bytes read (exactly, when the texts are ASCII and
// the file holds the usual 40 cells), and writing is a fixed point.
QString checkSettingsFile(const QByteArray& input) {
    SettingsRecord record;
    try {
        record = decodeSettings(input);
    } catch (const AppError& error) {
        if (error.number() != ErrorNumber::InputPastEndOfFile) {
            return QStringLiteral("refused with error %1").arg(error.code());
        }
        return input.size() >= maxSettingsBytes()
                   ? QStringLiteral("a file as long as the longest settings is too short")
                   : QString();
    }
    try {
        const QByteArray written = encodeSettings(record);
        if (written.size() > input.size()) {
            return QStringLiteral("what was read writes more bytes than were read");
        }
        const bool exact = textsAll(record, isAscii) && record.degitCount == 40;
        if (exact && written != input.left(written.size())) {
            return QStringLiteral("what was read writes back to other bytes");
        }
        const SettingsRecord again = decodeSettings(written);
        if (encodeSettings(again) != written) {
            return QStringLiteral("what was written writes other bytes the second time");
        }
        SettingsRecord expected = record;
        expected.degitCount = 40;
        if (textsAll(record, readable) && again != expected) {
            return QStringLiteral("what was written reads back otherwise");
        }
    } catch (const AppError& error) {
        return QStringLiteral("what was read cannot be written again: error %1").arg(error.code());
    }
    return {};
}

} // namespace fareboard::fuzz
