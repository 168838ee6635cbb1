// The automatic run's settings reader's check for fuzzing.
#include "ReaderChecks.h"
#include "core/trip/TripRun.h"
#include "core/trip/TripRunSettings.h"

#include <algorithm>

namespace fareboard::fuzz {

// Whatever the file holds, the speed is one offered and the interval within its bounds; what
// was read, written again, reads back the same.
QString checkTripRunSettings(const QByteArray& input) {
    const TripRunSettings settings = TripRunSettings::parse(input);
    if (std::find(TripRun::kSpeeds.begin(), TripRun::kSpeeds.end(), settings.speed) ==
        TripRun::kSpeeds.end()) {
        return QStringLiteral("speed %1 is not offered").arg(settings.speed);
    }
    if (settings.intervalSeconds < TripRun::kMinIntervalSeconds ||
        settings.intervalSeconds > TripRun::kMaxIntervalSeconds) {
        return QStringLiteral("interval %1 is out of bounds").arg(settings.intervalSeconds);
    }
    if (TripRunSettings::parse(settings.bytes()) != settings) {
        return QStringLiteral("the settings written again read back otherwise");
    }
    return {};
}

} // namespace fareboard::fuzz
