// The readers' checks: what must hold of a reader for any input at all.
#pragma once

#include <QByteArray>
#include <QString>

#include <span>
#include <string_view>

namespace fareboard::fuzz {

// What must hold of a reader for any input at all, beyond not crashing: a refused file
// changes nothing, and what was read writes back to what was read. A check returns an empty
// text when everything holds, otherwise what did not. The fuzz targets run them on generated
// inputs; the tests run them on the inputs fuzzing starts from and on every input that ever
// failed.
using ReaderCheck = QString (*)(const QByteArray& input);

QString checkFareFile(const QByteArray& input);        // DataIo::LoadFareFile
QString checkHy3File(const QByteArray& input);         // hy3tool's fare data reader (Hy3File)
QString checkFareCsv(const QByteArray& input);         // hy3tool's CSV reader (FareCsv)
QString checkBroadcastFile(const QByteArray& input);   // BroadcastFile::parse
QString checkSettingsFile(const QByteArray& input);    // decodeSettings
QString checkTicketPlugin(const QByteArray& input);    // parseTicketPlugin, paintTicket
QString checkFeedTable(const QByteArray& input);       // hy3tool's GTFS table reader (FeedTable)
QString checkReadingsList(const QByteArray& input);    // ReadingsList::parse, fileBytes, withAdded
QString checkTimetable(const QByteArray& input);       // Timetable::parse, write
QString checkRemoteRequests(const QByteArray& input);  // readRequestHead, RemoteService
QString checkTripRunSettings(const QByteArray& input); // TripRunSettings::parse

// Each checked reader under the name of its fuzz target, fuzz_<name>, and of its folders of
// starting inputs and of failed inputs.
struct CheckedReader {
    std::string_view name;
    ReaderCheck check;
};
std::span<const CheckedReader> checkedReaders();
// The reader of that name, or nullptr.
const CheckedReader* checkedReader(std::string_view name);

} // namespace fareboard::fuzz
