// The readers' checks by name, for the fuzz targets and their tests.
#include "ReaderChecks.h"

#include <algorithm>
#include <array>

namespace fareboard::fuzz {

namespace {

// The table fixes both the order checkedReaders() gives and the names checkedReader() finds. Names
// must stay unique, since the lookup stops at the first match and a second entry of that name
// would never be reached.
constexpr std::array kReaders{
    CheckedReader{"fare_file", checkFareFile},
    CheckedReader{"hy3_file", checkHy3File},
    CheckedReader{"fare_csv", checkFareCsv},
    CheckedReader{"broadcast_file", checkBroadcastFile},
    CheckedReader{"settings_file", checkSettingsFile},
    CheckedReader{"ticket_plugin", checkTicketPlugin},
    CheckedReader{"feed_table", checkFeedTable},
    CheckedReader{"readings_list", checkReadingsList},
    CheckedReader{"timetable", checkTimetable},
    CheckedReader{"remote_requests", checkRemoteRequests},
    CheckedReader{"trip_settings", checkTripRunSettings},
};

} // namespace

std::span<const CheckedReader> checkedReaders() {
    // The span and the pointers found below stay valid for the whole run, as they refer to the
    // static table.
    return kReaders;
}

const CheckedReader* checkedReader(std::string_view name) {
    const auto* found = std::find_if(kReaders.begin(), kReaders.end(),
                                     [name](const CheckedReader& r) { return r.name == name; });
    // The end lies past the last entry and must not be read, so an unknown name becomes nullptr.
    return found == kReaders.end() ? nullptr : found;
}

} // namespace fareboard::fuzz
