// GtfsFeed: a small GTFS-JP feed written as files or a zip.
#include "GtfsFeed.h"

#include <QFile>
#include <QStringList>

#include <zip.h>

#include <cstdlib>

namespace fareboard::test {

// One trip over three stops, each in its own zone: 170 to the next zone, 210 from ZA to ZC. Fares
// exist in the direction of travel only.
GtfsFeed::GtfsFeed() {
    files = {
        {"routes.txt", "route_id,route_short_name,route_long_name\nR1,1,本線\n"},
        {"trips.txt", "route_id,service_id,trip_id,trip_headsign,direction_id\nR1,D,T1,終点,0\n"},
        {"stops.txt", "stop_id,stop_name,zone_id\nA,駅前,ZA\nB,本町,ZB\nC,車庫,ZC\n"},
        {"stop_times.txt", stopTimesOf("T1", {"A", "B", "C"})},
        {"fare_attributes.txt", "fare_id,price\nF1,170\nF2,210\n"},
        {"fare_rules.txt", "fare_id,origin_id,destination_id\nF1,ZA,ZB\nF2,ZA,ZC\nF1,ZB,ZC\n"},
    };
}

GtfsFeed& GtfsFeed::with(const QString& name, const QByteArray& text) {
    // A name already present has its text replaced, so a test can swap one default file and keep
    // the others.
    files.insert(name, text);
    return *this;
}

GtfsFeed& GtfsFeed::without(const QString& name) {
    files.remove(name);
    return *this;
}

QString GtfsFeed::writeFolder(const QString& folder) const {
    for (auto file = files.begin(); file != files.end(); ++file) {
        QFile out(folder + u'/' + file.key());
        if (!out.open(QIODevice::WriteOnly) || out.write(file.value()) != file.value().size()) {
            qFatal("cannot write %s", qPrintable(out.fileName()));
        }
    }
    return folder;
}

QString GtfsFeed::writeZip(const QString& path) const {
    int error = 0;
    // Truncating drops the entries of an archive already at this path, which would otherwise stay
    // beside the new ones.
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (zip == nullptr) {
        qFatal("cannot make %s", qPrintable(path));
    }
    for (auto file = files.begin(); file != files.end(); ++file) {
        // The last argument, 0, leaves the buffer with `files`: libzip neither copies nor frees
        // it.
        zip_source_t* source =
            zip_source_buffer(zip, file.value().constData(), zip_uint64_t(file.value().size()), 0);
        if (source == nullptr ||
            zip_file_add(zip, file.key().toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            qFatal("cannot add %s", qPrintable(file.key()));
        }
    }
    // The buffers are read at the close, while `files` still holds them.
    if (zip_close(zip) != 0) {
        qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

// "１２": a number as a stop name that the board shows writes it.
QString fullWidth(int number) {
    QString digits = QString::number(number);
    for (QChar& c : digits) {
        // Moves each digit by the fixed distance between the two digit ranges, so '1' becomes '１'.
        c = QChar(c.unicode() - u'0' + u'０');
    }
    return digits;
}

// Five stops at two per zone lie in zones 1, 1, 2, 2, 3. The fares F0, F1 and F2 then cost 170,
// 210 and 250.
GtfsFeed zoneLine(int count, int perZone) {
    QByteArray stops = "stop_id,stop_name,zone_id\n";
    QStringList calls;
    for (int s = 1; s <= count; ++s) {
        stops += QStringLiteral("S%1,停留所%2,Z%3\n")
                     .arg(s)
                     .arg(fullWidth(s))
                     .arg(zoneOf(s, perZone))
                     .toUtf8();
        calls.append(QStringLiteral("S%1").arg(s));
    }
    // Zones are numbered from 1 without gaps, so the last stop's zone is also their count.
    const int zones = zoneOf(count, perZone);
    QByteArray prices = "fare_id,price\n";
    QByteArray rules = "fare_id,origin_id,destination_id\n";
    for (int o = 1; o <= zones; ++o) {
        // A fare's number is the zones crossed, so one fare for each distance is enough; its price
        // is taken from zone 1 outwards.
        prices += QStringLiteral("F%1,%2\n").arg(o - 1).arg(zoneFare(1, o)).toUtf8();
        for (int d = 1; d <= zones; ++d) {
            // Covers both directions and travel within a zone: three zones give nine rules, and Z3
            // to Z1 uses F2 just as Z1 to Z3 does.
            rules += QStringLiteral("F%1,Z%2,Z%3\n").arg(std::abs(d - o)).arg(o).arg(d).toUtf8();
        }
    }
    GtfsFeed feed;
    // The routes and trips stay those of the default feed, so the stop times must use its trip,
    // T1.
    feed.with("stops.txt", stops)
        .with("stop_times.txt", stopTimesOf("T1", calls))
        .with("fare_attributes.txt", prices)
        .with("fare_rules.txt", rules);
    return feed;
}

int zoneOf(int stop, int perZone) {
    // Integer division groups the stops, counted from 1: with three per zone, stops 1 to 3 give
    // zone 1 and stop 4 gives zone 2. perZone must not be 0.
    return 1 + (stop - 1) / perZone;
}

int zoneFare(int fromZone, int toZone) {
    // Symmetric: zones 1 to 3 and 3 to 1 both cost 250, and a ride within one zone costs 170.
    return 170 + 40 * std::abs(toZone - fromZone);
}

QByteArray stopTimesOf(const QString& trip, const QStringList& stops) {
    QByteArray text = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
    for (qsizetype i = 0; i < stops.size(); ++i) {
        // A minute apart from 08:00.
        const QString time = QStringLiteral("%1:%2:00")
                                 .arg(8 + i / 60, 2, 10, QChar(u'0'))
                                 .arg(i % 60, 2, 10, QChar(u'0'));
        // The time fills %2 twice, as arrival and departure. The first arg() call fills the three
        // texts at once and leaves %4 for the sequence number, which counts from 1.
        text += QStringLiteral("%1,%2,%2,%3,%4\n").arg(trip, time, stops[i]).arg(i + 1).toUtf8();
    }
    return text;
}

} // namespace fareboard::test
