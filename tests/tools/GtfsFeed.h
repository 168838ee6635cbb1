// GtfsFeed: a small GTFS-JP feed built in code.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace fareboard::test {

// A small GTFS-JP feed built in code: one route R1 whose trip T1 calls at stops A, B, C (zones
// ZA, ZB, ZC) with a fare for every ride; a test replaces the files it is about.
struct GtfsFeed {
    QMap<QString, QByteArray> files;

    GtfsFeed();
    GtfsFeed& with(const QString& name, const QByteArray& text);
    GtfsFeed& without(const QString& name);

    // Writes the files into `folder` (which must exist) and returns it.
    QString writeFolder(const QString& folder) const;
    // Writes the files as a zip at `path` (deflated), and returns the path.
    QString writeZip(const QString& path) const;
};

// stop_times.txt of one trip calling at these stops in order.
QByteArray stopTimesOf(const QString& trip, const QStringList& stops);

// A line of `count` stops S1 … Sn (named 停留所１ …), `perZone` to a fare zone (Z1, Z2, …),
// and trip T1 calling at them in order, with zoneFare() between every two zones.
GtfsFeed zoneLine(int count, int perZone);
QString fullWidth(int number);     // "１２"
int zoneOf(int stop, int perZone); // stop from 1
// 170 yen within a zone, 40 more for each zone further, either way.
int zoneFare(int fromZone, int toZone);

} // namespace fareboard::test
