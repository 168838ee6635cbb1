// TripRunSettings: reading and writing trip.ini.
#include "core/trip/TripRunSettings.h"

#include "core/platform/ReadOnlyFile.h"
#include "core/platform/WholeFileWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QList>

#include <algorithm>

namespace fareboard {

namespace {

constexpr QByteArrayView kSection = "[TripRun]";
constexpr QByteArrayView kSpeedKey = "Speed";
constexpr QByteArrayView kIntervalKey = "IntervalSeconds";

// Exact match only: a speed of 3 in the file is refused here, whereas TripRun::setSpeed would take
// it as 2.
bool offered(int speed) {
    return std::find(TripRun::kSpeeds.begin(), TripRun::kSpeeds.end(), speed) !=
           TripRun::kSpeeds.end();
}

} // namespace

TripRunSettings TripRunSettings::read(const QString& path) {
    try {
        ReadOnlyFile file(path);
        return parse(file.read(kMaxBytes));
    } catch (const AppError&) {
        return {};
    }
}

TripRunSettings TripRunSettings::parse(const QByteArray& bytes) {
    TripRunSettings settings;
    for (const QByteArray& rawLine : bytes.split('\n')) {
        // Trimming also drops the '\r' of a CRLF ending.
        const QByteArray line = rawLine.trimmed();
        const qsizetype equals = line.indexOf('=');
        // -1 means no '=' (the section line, a blank line) and 0 an empty key; first() below needs
        // a length that is not negative.
        if (equals <= 0) {
            continue;
        }
        const QByteArray key = line.first(equals).trimmed();
        bool ok = false;
        // ok stays false for empty text, for text that is no whole number and for one too large
        // for an int.
        const int value = line.sliced(equals + 1).trimmed().toInt(&ok);
        if (!ok) {
            continue;
        }
        // A refused value leaves the earlier one standing, so a repeated key takes its last valid
        // line: Speed=5 then Speed=3 gives 5.
        if (key == kSpeedKey && offered(value)) {
            settings.speed = value;
        } else if (key == kIntervalKey && value >= TripRun::kMinIntervalSeconds &&
                   value <= TripRun::kMaxIntervalSeconds) {
            settings.intervalSeconds = value;
        }
    }
    return settings;
}

QByteArray TripRunSettings::bytes() const {
    return kSection.toByteArray() + '\n' + kSpeedKey.toByteArray() + '=' +
           QByteArray::number(speed) + '\n' + kIntervalKey.toByteArray() + '=' +
           QByteArray::number(intervalSeconds) + '\n';
}

void TripRunSettings::write(const QString& path) const {
    // The result goes unchecked because a folder that could not be made makes the write below
    // fail.
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeWholeFile(path, bytes());
}

} // namespace fareboard
