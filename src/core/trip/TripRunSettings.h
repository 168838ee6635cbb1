// TripRunSettings: the automatic run's speed and interval, kept in a small file of their own.
#pragma once

#include "core/trip/TripRun.h"

#include <QByteArray>
#include <QString>

namespace fareboard {

// What the automatic run's window remembers: its speed and the interval of a route without a
// timetable. Kept in trip.ini beside the speech's voice (speech.ini), apart from the settings
// file, whose layout is fixed: "[TripRun]", then "Speed=" and "IntervalSeconds=" lines.
struct TripRunSettings {
    static inline const QString kFileName = QStringLiteral("trip.ini");
    static constexpr qint64 kMaxBytes = 4096;

    int speed = 1;
    int intervalSeconds = TripRun::kDefaultIntervalSeconds;

    bool operator==(const TripRunSettings&) const = default;

    // The file's values, each one missing, faulty or out of bounds left at its default; a file
    // that cannot be read gives the defaults.
    static TripRunSettings read(const QString& path);
    static TripRunSettings parse(const QByteArray& bytes);
    QByteArray bytes() const;
    // Writes the whole file (its folder made when missing); raises AppError when it cannot.
    void write(const QString& path) const;
};

} // namespace fareboard
