// Tests of hy3tool gtfs: a feed's trip imported, and the feeds it cannot use.
#include "GtfsFeed.h"
#include "GtfsImport.h"
#include "ToolRunner.h"

#include "FareCsv.h"
#include "Hy3Tool.h"
#include "core/broadcast/BroadcastFile.h"
#include "core/platform/ShiftJis.h"
#include "core/speech/ReadingsList.h"
#include "core/trip/Timetable.h"
#include "support/FailingReplacement.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace fareboard::test {

namespace {

// Both paths are relative to the source tree; the tests pass them through sourcePath() before use.
const QString kSampleFolder = QStringLiteral("samples/gtfs/midori");
const QString kSampleZip = QStringLiteral("samples/gtfs/midori.zip");
// What follows a fault of the fare files.
const QString kFareFileHint = QStringLiteral("\n運賃の表を直すか、運賃を 0 にして停留所名と放送"
                                             "だけ作るには --no-fares を付けてください");

// Overwrites four bytes with `value`, lowest byte first, as zip headers store numbers: 5 becomes
// 05 00 00 00. The array is taken by value, so the caller's bytes stay as they were. offset + 3
// must lie inside the array.
QByteArray patched(QByteArray bytes, qsizetype offset, quint32 value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// A zip of one file whose local and central headers both claim `size` bytes unpacked.
QByteArray claimingSize(const QByteArray& zip, quint32 size) {
    // In the zip format the unpacked size stands 22 bytes into a local file header and 24 bytes
    // into a central directory header. Both are changed so that the two headers agree and the
    // false size itself is what gets tested.
    constexpr qsizetype kLocalSize = 22;
    constexpr qsizetype kCentralSize = 24;
    // The first local header is at offset 0, and this finds the first central header by its
    // signature. In a zip of several files the first one is therefore changed and the others stay.
    // The packed data before it must not hold these four bytes by chance.
    const qsizetype central = zip.indexOf("PK\x01\x02");
    return patched(patched(zip, kLocalSize, size), central + kCentralSize, size);
}

} // namespace

class GtfsTest : public QObject {
    Q_OBJECT

private slots:
    // The sample feed, unpacked or zipped, gives the committed route files byte for byte; the
    // table encodes again to the same fare data, and the simulator reads the announcements and
    // takes the timetable for the route.
    void sampleFeedGivesTheGoldenFiles_data() {
        QTest::addColumn<QString>("feed");
        QTest::addColumn<QString>("trip");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("warnings");
        // The ride between the last two stops has no rule in the sample. The import still
        // succeeds, with the fare at 0, so the warning belongs to the expected output. %1 takes
        // the path of the feed as it was given.
        const QString missing = "警告: %1: 「桜台」（7 番目）から「緑が丘団地」（8 番目）までの運賃"
                                "の規則がありません（0 円にします）\n";
        QTest::newRow("folder, route 1 outward") << kSampleFolder << "R1-0-0700"
                                                 << "1" << missing.arg(sourcePath(kSampleFolder));
        QTest::newRow("zip, route 1 outward") << kSampleZip << "R1-0-0700"
                                              << "1" << missing.arg(sourcePath(kSampleZip));
        // The leading zeros check that the files are named by the number: 00002 has to give 2.csv,
        // not 00002.csv.
        QTest::newRow("zip, route 2 back, keyed 00002") << kSampleZip << "R2-1-0815"
                                                        << "00002" << QString();
    }

    void sampleFeedGivesTheGoldenFiles() {
        QFETCH(QString, feed);
        QFETCH(QString, trip);
        QFETCH(QString, route);
        QFETCH(QString, warnings);
        const TempFolder folder;
        const Import import = importTrip(folder, sourcePath(feed), trip, route);
        QCOMPARE(import.run.errText(), warnings);
        QCOMPARE(import.run.exitCode, 0);
        // toInt() drops the leading zeros, so 00002 becomes 2, the name the files and the golden
        // files go by.
        const QString number = QString::number(route.toInt());
        // entryList() sorts by name, so the expected names stand in that order. The comparison is
        // of the whole list, so an extra file left in the folder fails it too.
        QCOMPARE(import.written, QStringList({number + ".csv", number + ".hy3", number + "tp.csv",
                                              number + "tt.csv", "readings.csv"}));
        for (const QString& name : import.written) {
            // The readings list a new folder gets holds the readings of this route's stops.
            const QString golden = name == u"readings.csv" ? "readings-" + number + ".csv" : name;
            QCOMPARE(readAll(folder.path("out/" + name)),
                     readAll(sourcePath("tests/data/gtfs/" + golden)));
        }
        // The table is the file a user edits, so encoding it has to lead back to the very bytes
        // the import wrote as fare data.
        const ToolRun encoded =
            runHy3Tool({"encode", folder.path("out/" + number + ".csv"), folder.path("again.hy3")});
        QCOMPARE(encoded.exitCode, 0);
        QCOMPARE(readAll(folder.path("again.hy3")), readAll(folder.path("out/" + number + ".hy3")));
        const BroadcastFile broadcast =
            BroadcastFile::read(folder.path("out/" + number + "tp.csv"));
        QVERIFY(broadcast.isSound());
        // An announcement names the next stop, so the first stop has none and there is one row
        // fewer than stops.
        QCOMPARE(broadcast.rows().size(), writtenRows(folder, number).size() - 1);
        Timetable timetable = Timetable::read(folder.path("out/" + number + "tt.csv"));
        std::vector<QString> names;
        for (const FareRow& row : writtenRows(folder, number)) {
            names.push_back(row.StopName);
        }
        // The names come from the written table, so a stop spelled differently in the table and
        // the timetable fails here.
        QVERIFY(timetable.matchRoute(names));
        QVERIFY(timetable.isSound());
    }

    // The timetable beside the route holds the feed's times as it writes them (past 24:00 too),
    // a stop without times of its own left empty and a part's ends given the times around them;
    // times the simulator could not take leave the timetable out, with a warning, and the
    // route is written all the same.
    void theTimetableHoldsTheTripsTimes_data() {
        QTest::addColumn<QByteArray>("stopTimes");
        QTest::addColumn<QStringList>("part");
        QTest::addColumn<QByteArray>("timetable"); // empty: none is written
        QTest::addColumn<QString>("warning");      // after "警告: FEED: "
        const QByteArray head = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
        // B has no times and lies between two stops that have them. It is written with both fields
        // empty, and no time is worked out for it, unlike at the ends of a part.
        QTest::newRow("past midnight, a stop without times")
            << head + "T1,24:50:00,24:50:30,A,1\nT1,,,B,2\nT1,25:10:00,25:10:00,C,3\n"
            << QStringList()
            << QByteArray("駅前,24:50:00,24:50:30\n本町,,\n車庫,25:10:00,25:10:00\n") << QString();
        // The hour is padded to two digits, 7:05:00 to 07:05:00, while a stop with just one of its
        // two times keeps the other field empty.
        QTest::newRow("one-digit hour, one time for both")
            << head + "T1,7:05:00,,A,1\nT1,07:10:00,07:11:00,B,2\nT1,,7:20:00,C,3\n"
            << QStringList()
            << QByteArray("駅前,07:05:00,\n本町,07:10:00,07:11:00\n車庫,,07:20:00\n") << QString();
        // B and C are the ends of the part but have no times. The gap from A at 08:00 to D at
        // 08:30 is shared out evenly by stops: three steps of 10 minutes give 08:10 and 08:20. The
        // stops outside the part must therefore still be read.
        QTest::newRow("a part's ends take the times around them")
            << head + "T1,08:00:00,08:00:00,A,1\nT1,,,B,2\nT1,,,C,3\nT1,08:30:00,08:30:00,D,4\n"
            << QStringList{"--from", "2", "--to", "3"}
            << QByteArray("本町,08:10:00,08:10:00\n車庫,08:20:00,08:20:00\n") << QString();
        QTest::newRow("a time that is no time")
            << head + "T1,08:00:00,08:00:00,A,1\nT1,8:5:00,,B,2\nT1,08:30:00,08:30:00,C,3\n"
            << QStringList() << QByteArray()
            << "stop_times.txt 3行目: 時刻「8:5:00」が読めないので、時刻表は作りません";
        QTest::newRow("times going backwards")
            << head +
                   "T1,08:00:00,08:00:00,A,1\nT1,08:10:00,08:10:00,B,2\nT1,08:05:00,08:06:00,C,3\n"
            << QStringList() << QByteArray()
            << "stop_times.txt 4行目: 便「T1」の時刻が前の停留所より前に戻っているので、時刻表は"
               "作りません";
        // C is the trip's end, so no later time exists to work one out from, as is done for the
        // ends of a part.
        QTest::newRow("the last stop without a time")
            << head + "T1,08:00:00,08:00:00,A,1\nT1,08:10:00,08:10:00,B,2\nT1,,,C,3\n"
            << QStringList() << QByteArray()
            << "便「T1」の始発か終着に時刻がないので、時刻表は作りません";
        // Both time columns may be left out of the file altogether; that costs the timetable, not
        // the route.
        QTest::newRow("no time columns")
            << QByteArray("trip_id,stop_id,stop_sequence\nT1,A,1\nT1,B,2\nT1,C,3\n")
            << QStringList() << QByteArray()
            << "stop_times.txt に arrival_time と departure_time "
               "の列がないので、時刻表は作りません";
    }
    void theTimetableHoldsTheTripsTimes() {
        QFETCH(QByteArray, stopTimes);
        QFETCH(QStringList, part);
        QFETCH(QByteArray, timetable);
        QFETCH(QString, warning);
        const TempFolder folder;
        // with() returns a reference to the temporary GtfsFeed, which is copied into `feed` before
        // the statement ends. Declaring `feed` as a reference would leave it dangling.
        const GtfsFeed feed =
            GtfsFeed()
                .with("stops.txt", "stop_id,stop_name\nA,駅前\nB,本町\nC,車庫\nD,終点\n")
                .with("stop_times.txt", stopTimes);
        // The stops.txt above has no zones, so zone fares could not be matched. --no-fares keeps
        // fare messages out of the error text, which is compared whole.
        const Import import = importFeed(folder, feed, QStringList{"--no-fares"} + part);
        QCOMPARE(import.run.exitCode, 0);
        QCOMPARE(import.run.errText(),
                 warning.isEmpty() ? QString()
                                   : "警告: " + folder.path("feed") + ": " + warning + '\n');
        // The timetable alone depends on the times: 1.hy3 must be there in either case.
        QCOMPARE(import.written.contains("1tt.csv"), !timetable.isEmpty());
        QVERIFY(import.written.contains("1.hy3"));
        if (!timetable.isEmpty()) {
            QCOMPARE(readAll(folder.path("out/1tt.csv")),
                     Timetable::kHeader.toUtf8() + '\n' + timetable);
        }
    }

    // Each pattern with the ticket numbers it needs, then its stops with their numbers.
    void listsTheSampleFeed() {
        const ToolRun run = runHy3Tool({"gtfs", sourcePath(kSampleZip), "--list"});
        QCOMPARE(run.errText(), QString());
        QCOMPARE(run.exitCode, 0);
        // Compared to the last blank: columns are padded with a full-width character counted as
        // two places, so 緑が丘団地 takes ten. The ticket count of a pattern is the highest number in
        // its stop list, as neighbouring stops may share one, and the last line sums up the whole
        // feed.
        QCOMPARE(run.outText(),
                 QStringLiteral(
                     "路線 R1: 1 駅前線\n"
                     "  方向  行先        停留所  整理券  便数  始発        終着        便の例\n"
                     "  0     緑が丘団地  8       4       1     みどり駅前  緑が丘団地  R1-0-0700\n"
                     "  1     みどり駅前  8       5       1     緑が丘団地  みどり駅前  R1-1-0800\n"
                     "  便 R1-0-0700 の停留所:\n"
                     "    番号  整理券  停留所\n"
                     "    1     1       みどり駅前\n"
                     "    2     1       本町一丁目\n"
                     "    3     2       上町\n"
                     "    4     2       市役所前\n"
                     "    5     3       中央公園\n"
                     "    6     3       市民病院\n"
                     "    7     4       桜台\n"
                     "    8     4       緑が丘団地\n"
                     "  便 R1-1-0800 の停留所:\n"
                     "    番号  整理券  停留所\n"
                     "    1     1       緑が丘団地\n"
                     "    2     2       桜台\n"
                     "    3     3       市民病院\n"
                     "    4     3       中央公園\n"
                     "    5     4       市役所前\n"
                     "    6     4       上町\n"
                     "    7     5       本町一丁目\n"
                     "    8     5       みどり駅前\n"
                     "路線 R2: 2 市民病院線\n"
                     "  方向  行先        停留所  整理券  便数  始発        終着        便の例\n"
                     "  0     東町車庫    5       4       1     みどり駅前  東町車庫    R2-0-0715\n"
                     "  1     みどり駅前  5       3       1     東町車庫    みどり駅前  R2-1-0815\n"
                     "  便 R2-0-0715 の停留所:\n"
                     "    番号  整理券  停留所\n"
                     "    1     1       みどり駅前\n"
                     "    2     2       上町\n"
                     "    3     3       市民病院\n"
                     "    4     4       東高校前\n"
                     "    5     4       東町車庫\n"
                     "  便 R2-1-0815 の停留所:\n"
                     "    番号  整理券  停留所\n"
                     "    1     1       東町車庫\n"
                     "    2     1       東高校前\n"
                     "    3     2       市民病院\n"
                     "    4     3       上町\n"
                     "    5     3       みどり駅前\n") +
                     sourcePath(kSampleZip) + QStringLiteral(": 路線 2、便 4、停留所の並び 4\n"));
    }

    // Which rule gives the fare from A (zone ZA) to B (zone ZB) on route R1.
    void ruleThatFitsClosestWins_data() {
        // The fares are set in the test function: F1 is 170, F2 is 210 and F3 is 300. The price
        // therefore tells which rule was taken.
        QTest::addColumn<QByteArray>("rules");
        QTest::addColumn<int>("fare");
        const QByteArray head = "fare_id,route_id,origin_id,destination_id,contains_id\n";
        // F3 stands between the two others and is the dearest, so neither its place in the file
        // nor its price can be what makes it win.
        QTest::newRow("route's own over every route's")
            << head + "F1,,ZA,ZB,\nF3,R1,ZA,ZB,\nF2,,ZA,ZB,\n"
            << 300;
        // F3 names route R9, so for R1 it does not count at all and F2's 210 is left.
        QTest::newRow("another route's not used") << head + "F3,R9,ZA,ZB,\nF2,,ZA,ZB,\n" << 210;
        // The route is compared before the zones: F3 names R1 and no zone, yet beats F2, which
        // names both zones but no route.
        QTest::newRow("route's flat fare over a zone fare of every route")
            << head + "F2,,ZA,ZB,\nF3,R1,,,\n"
            << 300;
        // F1 is cheaper and comes first, but names the origin alone; F2 names both zones and gives
        // 210.
        QTest::newRow("both zones over one") << head + "F1,,ZA,,\nF2,,ZA,ZB,\n" << 210;
        QTest::newRow("one zone over none") << head + "F2,,,,\nF1,,,ZB,\n" << 170;
        // These rules name the same things, so the price decides: F1's 170, though it is neither
        // first nor last in the file.
        QTest::newRow("cheapest of rules alike at the first stop")
            << head + "F3,,ZA,ZB,\nF1,,ZA,ZB,\nF2,,ZA,ZB,\n"
            << 170;
        // Another ride is priced, so the trip has fares.
        QTest::newRow("zones passed through not used") << head + "F1,,ZA,ZB,ZC\nF1,,ZB,ZC,\n" << 0;
        // A rule holds from origin to destination as written: ZB to ZA does not price the ride
        // from ZA to ZB, which stays 0. The second rule prices another ride, as in the row above.
        QTest::newRow("other direction not used") << head + "F1,,ZB,ZA,\nF1,,ZB,ZC,\n" << 0;
    }

    void ruleThatFitsClosestWins() {
        QFETCH(QByteArray, rules);
        QFETCH(int, fare);
        const TempFolder folder;
        QDir().mkpath(folder.path("feed"));
        GtfsFeed feed;
        // 210.00 is a whole number of yen and has to be read as 210; refusesFaultyFeeds() shows
        // 170.5 refused.
        feed.with("fare_attributes.txt", "fare_id,price\nF1,170\nF2,210.00\nF3,300\n")
            .with("fare_rules.txt", rules);
        QCOMPARE(importTrip(folder, feed.writeFolder(folder.path("feed"))).run.exitCode, 0);
        // Row 1 is stop B and column 0 the cell of ticket 1, issued at A, so this is the fare from
        // A to B.
        QCOMPARE(writtenRows(folder)[1].Cols[0], fare);
    }

    // Many rides without a rule (of 28, only the first is priced): the first 20 are named,
    // then how many more.
    void namesMissingFaresUpToALimit() {
        const TempFolder folder;
        // Eight stops in eight zones make 8 × 7 / 2 = 28 rides. One is priced, 27 are not, so 20
        // lines name a ride and a 21st speaks of the other 7.
        const Import import = importFeed(
            folder, zoneLine(8, 1).with("fare_rules.txt", "fare_id,origin_id,destination_id\n"
                                                          "F1,Z1,Z2\n"));
        QCOMPARE(import.run.exitCode, 0);
        const QStringList lines = import.run.errText().split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 21);
        // The ride from stop 1 to stop 2 is the priced one, so the list begins with stop 1 to stop
        // 3. endsWith() leaves out the start of the line, which holds the path of the feed.
        QVERIFY(
            lines[0].endsWith("「停留所１」（1 番目）から「停留所３」（3 番目）までの運賃の規則が"
                              "ありません（0 円にします）"));
        QVERIFY(lines[20].endsWith(": ほかに 7 組の運賃の規則がありません"));
    }

    // A feed as operators publish it: a byte-order mark, CRLF, columns in another order and
    // ones the tool does not know, quoted fields, stop_sequence with spaces, a sign or ten
    // digits, the older layout of translations; a "ja" name wins over stops.txt's, and a
    // reading is what the announcement says.
    void readsFeedsAsPublished() {
        // The lines for the stops run backwards, so the order has to come from stop_sequence: 3,
        // 20, 4294967295 gives A, B, C. The last number does not fit a signed 32-bit integer. In
        // the byte-order mark, the escape \xBF ends because z is no hex digit; a column name
        // starting with a to f there would be swallowed by it.
        const GtfsFeed feed =
            GtfsFeed()
                .with("stops.txt", "\xEF\xBB\xBFzone_id,stop_lat,stop_name,stop_id\r\n"
                                   "ZA,35.1,\"Ekimae, North\",A\r\nZB,35.2,本町,B\r\n"
                                   "ZC,35.3,\"車庫\",C\r\n")
                .with("stop_times.txt",
                      "trip_id,stop_id,stop_sequence,arrival_time,departure_time\r\n"
                      "T1,C,4294967295,08:02:00,08:02:00\r\nT1,B, 20 ,08:01:00,08:01:00\r\n"
                      "T1,A,+3,08:00:00,08:00:00\r\n")
                .with("translations.txt", "trans_id,lang,translation\r\n"
                                          "\"Ekimae, North\",ja,駅前北口\r\n"
                                          "\"Ekimae, North\",ja-Hrkt,えきまえきたぐち\r\n"
                                          "本町,ja-Hrkt,ほんまち\r\n本町,en,Honmachi\r\n");
        const TempFolder folder;
        QDir().mkpath(folder.path("feed"));
        const Import import = importTrip(folder, feed.writeFolder(folder.path("feed")));
        QCOMPARE(import.run.errText(), QString());
        const std::vector<FareRow> rows = writtenRows(folder);
        QCOMPARE(rows.size(), size_t(3));
        // stops.txt calls the stop "Ekimae, North"; the ja translation is matched by that whole
        // quoted name, comma included.
        QCOMPARE(rows[0].StopName, "駅前北口");
        // Column 0 is the cell of ticket 1, so this is the fare from A to C. Finding it takes the
        // zones from stops.txt, where zone_id is now the first column.
        QCOMPARE(rows[2].Cols[0], 210);
        const BroadcastFile broadcast = BroadcastFile::read(folder.path("out/1tp.csv"));
        // The hiragana reading is spoken in katakana, while 車庫, which has no reading here, is
        // spoken as written. The first stop gets no announcement, and the last one is announced as
        // the terminus.
        QCOMPARE(broadcast.rows(), (std::vector<BroadcastRow>{{"次は、ホンマチです。", 1, 1},
                                                              {"次は、終点、車庫です。", 1, 1}}));
    }

    // The current translations layout, by stop id and by the name translated.
    void readsTranslationsByRecordOrValue() {
        const TempFolder folder;
        QDir().mkpath(folder.path("feed"));
        // C is matched by record_id and 本町 by field_value. The line for routes must not touch the
        // stops.
        const GtfsFeed feed = GtfsFeed().with(
            "translations.txt", "table_name,field_name,language,translation,record_id,field_value\n"
                                "stops,stop_name,ja-Hrkt,しゃこ,C,\n"
                                "stops,stop_name,ja-Hrkt,ほんちょう,,本町\n"
                                "stops,stop_name,ja,本町一丁目,B,\n"
                                "routes,route_long_name,ja-Hrkt,ほんせん,R1,\n");
        QCOMPARE(importTrip(folder, feed.writeFolder(folder.path("feed"))).run.exitCode, 0);
        QCOMPARE(writtenRows(folder)[1].StopName, "本町一丁目");
        // B's reading is found under 本町, its name in stops.txt, although the ja line renames the
        // stop to 本町一丁目. The lookup has to use the name as the feed holds it, before the renaming.
        QCOMPARE(BroadcastFile::read(folder.path("out/1tp.csv")).rows(),
                 (std::vector<BroadcastRow>{{"次は、ホンチョウです。", 1, 1},
                                            {"次は、終点、シャコです。", 1, 1}}));
    }

    // Trips of one pattern are counted together, whether or not stop_times.txt keeps each
    // trip's lines together; a route without trips says so.
    void listGroupsTripsByPattern() {
        const TempFolder folder;
        QDir().mkpath(folder.path("feed"));
        // T1 and T3 call at A, B, C with different sequence numbers (1, 2, 3 and 5, 7, 9), and T2
        // stops at B. The lines of the three trips are mixed, so a trip is complete only at the
        // end of the file.
        const GtfsFeed feed =
            GtfsFeed()
                .with("routes.txt", "route_id,route_short_name,route_long_name\nR1,1,本線\n"
                                    "R2,2,支線\n")
                .with("trips.txt", "route_id,trip_id,direction_id\nR1,T1,0\nR1,T2,0\nR1,T3,0\n")
                .with("stop_times.txt", "trip_id,stop_sequence,stop_id\n"
                                        "T1,1,A\nT2,1,A\nT1,2,B\nT3,5,A\nT3,7,B\nT2,2,B\n"
                                        "T1,3,C\nT3,9,C\n");
        const ToolRun run = runHy3Tool({"gtfs", feed.writeFolder(folder.path("feed")), "--list"});
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.outText().split(u'\n');
        // T1 stands for the pattern it shares with T3, counted as 2 trips. Three stops need two
        // tickets and two stops need one, because the last stop shares the number before it. The
        // destination is a dash, since trips.txt here gives none.
        QCOMPARE(lines.mid(0, 4),
                 QStringList({"路線 R1: 1 本線",
                              "  方向  行先  停留所  整理券  便数  始発  終着  便の例",
                              "  0     -     3       2       2     駅前  車庫  T1",
                              "  0     -     2       1       1     駅前  本町  T2"}));
        const qsizetype second = lines.indexOf("路線 R2: 2 支線");
        // The stop lists of route R1 follow its pattern table, so R2 must come later than the four
        // lines compared above.
        QVERIFY(second > 4);
        QCOMPARE(lines[second + 1], "  （便がありません）");
    }

    // 40 boarding stops of 40 zones fill the board's 40 ticket cells; the last stop, where
    // nobody boards, shares the last number.
    void takesFortyBoardingStops() {
        QStringList stops;
        // The stops go round A, B, C, so neighbours are in different zones and each of the 40
        // boarding stops needs a number of its own.
        for (int i = 0; i < 41; ++i) {
            stops << QString(QChar(u'A' + i % 3));
        }
        const TempFolder folder;
        QDir().mkpath(folder.path("feed"));
        const GtfsFeed feed = GtfsFeed().with("stop_times.txt", stopTimesOf("T1", stops));
        QCOMPARE(importTrip(folder, feed.writeFolder(folder.path("feed"))).run.exitCode, 0);
        const std::vector<FareRow> rows = writtenRows(folder);
        QCOMPARE(rows.size(), size_t(41));
        QCOMPARE(rows.back().TicketNo, 40);
        // Index 39 is A, as 39 % 3 is 0, and index 40 is B. The ride from ticket 40 to the last
        // stop is thus A to B, which checks the highest cell of the board.
        QCOMPARE(rows.back().Cols[39], 170); // A (ticket 40) to B
    }

    // A feed that cannot give the route: exit 1, the reason, and nothing written.
    void refusesFaultyFeeds_data() {
        // A row replaces the file `name` by `text`. An empty text removes the file instead, and an
        // empty name leaves the feed as built. %1 in the reason takes the folder of the feed.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("trip");
        QTest::addColumn<QString>("reason");
        QStringList loops; // a loop line: 14 rounds of A, B, C
        for (int i = 0; i < 14; ++i) {
            loops << "A"
                  << "B"
                  << "C";
        }
        QTest::newRow("unknown trip") << "" << QByteArray() << "T9"
                                      << "%1: 便「T9」がありません";
        // 14 rounds of three are 42 stops. The last one shares a number, so 41 are needed, one
        // more than takesFortyBoardingStops() shows to fit.
        QTest::newRow("42 stops, 41 zones to board in")
            << "stop_times.txt" << stopTimesOf("T1", loops) << "T1"
            << "%1: 便「T1」は、運賃の同じ停留所を一つの整理券番号にまとめても 41 番まで要ります"
               "（表示器は 40 番まで）。--from 停留所 --to 停留所 で便の一部を取り込んでください"
               "（停留所の番号と名前は --list で出ます）";
        QTest::newRow("one stop")
            << "stop_times.txt" << stopTimesOf("T1", {"A"}) << "T1"
            << "%1: 便「T1」の停留所が 1 つしかありません（2 つ以上必要です）";
        QTest::newRow("name outside CP932")
            << "stops.txt" << QByteArray("stop_id,stop_name\nA,駅前\nB,본町\nC,車庫\n") << "T1"
            << "%1: 停留所「B」の名前「본町」に Shift_JIS（CP932）で書けない文字があります「본」";
        // The name 車庫 can be written in CP932 but its reading cannot: readings are checked as well
        // as names, and the message names the stop by its id.
        QTest::newRow("reading outside CP932")
            << "translations.txt" << QByteArray("trans_id,lang,translation\n車庫,ja-Hrkt,しゃこ😀\n")
            << "T1"
            << "%1: 停留所「C」の読み「しゃこ😀」に Shift_JIS（CP932）で書けない文字があります「😀」";
        QTest::newRow("line end in a name")
            << "stops.txt" << QByteArray("stop_id,stop_name\nA,\"駅\n前\"\nB,本町\nC,車庫\n")
            << "T1"
            << "%1: 停留所「A」の名前に改行などの制御文字があります";
        QTest::newRow("stop not in stops.txt")
            << "stop_times.txt" << stopTimesOf("T1", {"A", "X"}) << "T1"
            << "%1/stop_times.txt 3行目: 停留所「X」が stops.txt にありません";
        QTest::newRow("stop_sequence twice")
            << "stop_times.txt"
            << QByteArray("trip_id,stop_id,stop_sequence\nT1,A,1\nT1,B,2\nT1,C,2\n") << "T1"
            << "%1/stop_times.txt: 便「T1」に stop_sequence 2 の停留所が二つあります";
        QTest::newRow("stop_sequence not a number")
            << "stop_times.txt" << QByteArray("trip_id,stop_id,stop_sequence\nT1,A,一\n") << "T1"
            << "%1/stop_times.txt 2行目: stop_sequence が 0 以上の整数ではありません「一」";
        // Faults in the two fare files end with the hint about --no-fares, as the route could be
        // made without them. Faults in the other files here do not, since those files are needed
        // in either case.
        QTest::newRow("price not whole yen")
            << "fare_attributes.txt" << QByteArray("fare_id,price\nF1,170.5\nF2,210\n") << "T1"
            << "%1/fare_attributes.txt 2行目: 運賃「F1」の price が 0～32767 円の整数ではありません"
               "「170.5」" +
                   kFareFileHint;
        // 32768 is one more than int16_t holds, the type of a fare column.
        QTest::newRow("price beyond 16 bits")
            << "fare_attributes.txt" << QByteArray("fare_id,price\nF1,32768\nF2,210\n") << "T1"
            << "%1/fare_attributes.txt 2行目: 運賃「F1」の price が 0～32767 円の整数ではありません"
               "「32768」" +
                   kFareFileHint;
        QTest::newRow("rule of an unknown fare")
            << "fare_rules.txt" << QByteArray("fare_id,origin_id,destination_id\nF9,ZA,ZB\n")
            << "T1"
            << "%1/fare_rules.txt 2行目: 運賃「F9」が fare_attributes.txt にありません" +
                   kFareFileHint;
        QTest::newRow("no stops.txt") << "stops.txt" << QByteArray() << "T1"
                                      << "%1/stops.txt がありません";
        QTest::newRow("column missing")
            << "stops.txt" << QByteArray("stop_id,name\nA,駅前\n") << "T1"
            << "%1/stops.txt: 見出しに stop_name の列がありません";
        // After the mark the file is empty, so there is no header; stop_id is the first column
        // asked for and the one named.
        QTest::newRow("only a byte-order mark")
            << "stops.txt" << QByteArray("\xEF\xBB\xBF") << "T1"
            << "%1/stops.txt: 見出しに stop_id の列がありません";
        QTest::newRow("not UTF-8")
            << "stops.txt" << QByteArray("stop_id,stop_name\nA,\x89\x77\x91\x4F\n") << "T1"
            << "%1/stops.txt 2行目: UTF-8 として読めない文字があります";
        // A real U+FFFD is text; the line named is that of the byte that is not UTF-8.
        QTest::newRow("not UTF-8 after a replacement character")
            << "stops.txt" << QByteArray("stop_id,stop_name\nA,\xEF\xBF\xBD\nB,\xE9\x0A\n") << "T1"
            << "%1/stops.txt 3行目: UTF-8 として読めない文字があります";
        QTest::newRow("not UTF-8 among long ASCII lines")
            << "stops.txt"
            << QByteArray("stop_id,stop_name\nA,Ekimae-kita-guchi\nB,Honmachi-1-chome\xFF\n")
            << "T1"
            << "%1/stops.txt 3行目: UTF-8 として読めない文字があります";
        // The file ends two bytes into a three-byte character and without a line end, so the fault
        // has to be noticed at the end of the data.
        QTest::newRow("character cut at the end")
            << "stops.txt" << QByteArray("stop_id,stop_name\nA,駅前\nB,\xE6\x9C") << "T1"
            << "%1/stops.txt 3行目: UTF-8 として読めない文字があります";
        QTest::newRow("trip of an unknown route")
            << "trips.txt" << QByteArray("route_id,trip_id\nR9,T1\n") << "T1"
            << "%1/trips.txt 2行目: 便「T1」の路線「R9」が routes.txt にありません";
        // The item named is the second field of the line on which the quote opens, just as
        // CsvReader places an unclosed quote.
        QTest::newRow("unclosed quote")
            << "routes.txt" << QByteArray("route_id,route_long_name\nR1,\"本線\n") << "T1"
            << "%1/routes.txt 2行目 2 番目の項目: 引用符 \" が閉じていません";
    }

    void refusesFaultyFeeds() {
        QFETCH(QString, name);
        QFETCH(QByteArray, text);
        QFETCH(QString, trip);
        QFETCH(QString, reason);
        const TempFolder folder;
        QDir().mkpath(folder.path("feed"));
        GtfsFeed feed;
        if (!name.isEmpty()) {
            // with() and without() both return the feed by reference, so they can be the two
            // branches of one expression.
            text.isEmpty() ? feed.without(name) : feed.with(name, text);
        }
        const QString path = feed.writeFolder(folder.path("feed"));
        const Import import = importTrip(folder, path, trip);
        // The error text is compared whole, so the reason must be the single message, without
        // warnings before it.
        QCOMPARE(import.run.errText(), reason.arg(path) + u'\n');
        QCOMPARE(import.run.exitCode, 1);
        QCOMPARE(import.written, QStringList());
    }

    // Zips that would cost memory or time beyond any feed, or are not whole, are refused
    // before a route is made of them.
    void refusesFaultyZips_data() {
        QTest::addColumn<QByteArray>("zip");
        QTest::addColumn<QString>("reason"); // a pattern: the packed size is zlib's
        // The folder goes away at the end of this function. The rows hold the bytes read back from
        // it, not paths into it.
        const TempFolder folder;
        const QByteArray sample = readAll(sourcePath(kSampleZip));
        // The 8 MiB of line ends are 8388608 bytes, and the lines of the trip add 133, which gives
        // the 8388741 in the message below. A long run of one byte packs far beyond the factor of
        // 100.
        const QByteArray bomb =
            readAll(GtfsFeed()
                        .with("stop_times.txt", stopTimesOf("T1", {"A", "B", "C"}) +
                                                    QByteArray(8 * 1024 * 1024, '\n'))
                        .writeZip(folder.path("bomb.zip")));
        // fare_attributes.txt comes first in the zip: the headers the tests change are its.
        const QByteArray feed = readAll(GtfsFeed().writeZip(folder.path("feed.zip")));
        QTest::newRow("zip bomb")
            << bomb
            << "%1 の stop_times.txt: 展開すると 8388741 バイトで、圧縮した "
               "[0-9]+ バイトの 100 倍を超えます（zip 爆弾とみなして読みません）";
        // The real data is small; the size claimed in the headers is enough to have the member
        // refused.
        QTest::newRow("member claiming 600 MiB")
            << claimingSize(feed, 600 * 1024 * 1024)
            << "%1 の fare_attributes.txt: 展開すると 600 MiB あり、大きすぎます（512 MiB まで）" +
                   kFareFileHint;
        // The opposite case: the claim is small and the data unpacks to more than 5 bytes, so the
        // claim must not be relied on while unpacking.
        QTest::newRow("member longer than it says")
            << claimingSize(feed, 5)
            << "%1 の fare_attributes.txt: 記録された大きさ 5 バイトより長く展開されます（壊れた "
               "zip です）" +
                   kFareFileHint;
        // A zip is read from the directory at its end. The first half has lost that, so the
        // message is the same as for a file that is no zip.
        QTest::newRow("truncated")
            << sample.first(sample.size() / 2)
            << "%1: zip として読めません: zip ファイルではないか、途中で切れています";
        QTest::newRow("not a zip")
            << QByteArray("route_id\nR1\n")
            << "%1: zip として読めません: zip ファイルではないか、途中で切れています";
    }

    void refusesFaultyZips() {
        QFETCH(QByteArray, zip);
        QFETCH(QString, reason);
        const TempFolder folder;
        const QString path = folder.write("feed.zip", zip);
        const Import import = importTrip(folder, path);
        // A reason is a regular expression, so the path is escaped before it goes in: its dots and
        // other signs must match as they are. The brackets in the messages are full-width and need
        // no escape; a row with ASCII brackets or a plus sign would. anchoredPattern() makes the
        // whole error text match, not a part of it.
        const QRegularExpression expected(QRegularExpression::anchoredPattern(
            reason.arg(QRegularExpression::escape(path)) + u'\n'));
        QVERIFY2(expected.match(import.run.errText()).hasMatch(), qPrintable(import.run.errText()));
        QCOMPARE(import.run.exitCode, 1);
        QCOMPARE(import.written, QStringList());
    }

    void usageErrors_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("reason");
        // The feed "f" need not exist: the arguments are judged before a feed is looked for, and
        // the exit code is 2, against 1 for a feed that is refused.
        QTest::newRow("route of six digits")
            << QStringList{"gtfs", "f", "--trip", "T1", "--route", "123456", "out"}
            << "系統番号は 1～5 桁の数字で指定します: 123456";
        QTest::newRow("route not a number")
            << QStringList{"gtfs", "f", "--trip", "T1", "--route", "12a", "out"}
            << "系統番号は 1～5 桁の数字で指定します: 12a";
        QTest::newRow("no route") << QStringList{"gtfs", "f", "--trip", "T1", "out"}
                                  << "gtfs の引数の数が違います。";
        QTest::newRow("no output folder")
            << QStringList{"gtfs", "f", "--trip", "T1", "--route", "1"}
            << "gtfs の引数の数が違います。";
        QTest::newRow("list and trip")
            << QStringList{"gtfs", "f", "--list", "--trip", "T1"} << "gtfs の引数の数が違います。";
    }

    void usageErrors() {
        QFETCH(QStringList, args);
        QFETCH(QString, reason);
        const ToolRun run = runHy3Tool(args);
        QCOMPARE(run.exitCode, 2);
        // The usage text follows the reason; its heading is enough here, so the text itself can
        // change without touching this test.
        QVERIFY2(run.errText().startsWith(reason + "\n使い方:"), qPrintable(run.errText()));
    }

    // The three files are written together or not at all: a disk that fills at the last of
    // them leaves the earlier files of all three as they were, and no new file beside them.
    // The feed's readings join the folder's readings list after the user's own lines, which
    // stay byte for byte; a name the list holds keeps the user's reading; an import that adds
    // nothing leaves the list as it was.
    void addsTheFeedsReadingsToTheUsersList() {
        const TempFolder folder;
        QDir().mkpath(folder.path("out"));
        // The list is in CP932 with CRLF and starts with a comment line, so a rewrite that changed
        // the encoding, the line ends or the comment would show in the startsWith() check below.
        const QByteArray users =
            *sjis::encode(QStringLiteral("# わたしの読み\r\n上町,うわまち\r\n"));
        folder.write("out/readings.csv", users);
        const Import first = importTrip(folder, sourcePath(kSampleFolder), "R1-0-0700");
        QCOMPARE(first.run.exitCode, 0);
        const QByteArray bytes = readAll(folder.path("out/readings.csv"));
        QVERIFY(bytes.startsWith(users));
        const ReadingsList list = ReadingsList::parse(bytes);
        // The lines added have to be in the encoding of the list they join; a mix of two encodings
        // would no longer parse.
        QVERIFY(list.isShiftJis());
        QVERIFY(list.problems().empty());
        const ReadingsList golden =
            ReadingsList::parse(readAll(sourcePath("tests/data/gtfs/readings-1.csv")));
        for (const ReadingEntry& entry : golden.entries()) {
            const ReadingEntry* kept = list.find(entry.written);
            QVERIFY2(kept, qPrintable(entry.written));
            // 上町 is in both lists. The user's うわまち stays, and the parser gives it back in katakana
            // as ウワマチ. The other names take the reading of the golden list.
            QCOMPARE(kept->reading,
                     entry.written == u"上町" ? QStringLiteral("ウワマチ") : entry.reading);
        }
        QVERIFY(first.run.outText().contains(folder.path("out/readings.csv") + " に読みを"));
        // Again: nothing to add, nothing written.
        const Import again = importTrip(folder, sourcePath(kSampleFolder), "R1-0-0700");
        QCOMPARE(again.run.exitCode, 0);
        QCOMPARE(readAll(folder.path("out/readings.csv")), bytes);
        // The first run reports the readings it added. The second has nothing to add and so must
        // not speak of the file at all.
        QVERIFY(!again.run.outText().contains("readings.csv"));
    }

    // A readings list that cannot be read stops the import before anything is written.
    void refusesAReadingsListItCannotRead() {
        const TempFolder folder;
        // A folder in the place of the list cannot be read as a file, not even by root, so the
        // test does not depend on who runs it.
        QDir().mkpath(folder.path("out/readings.csv"));
        const Import import = importTrip(folder, sourcePath(kSampleFolder), "R1-0-0700");
        QCOMPARE(import.run.exitCode, 1);
        QVERIFY2(import.run.errText().contains(folder.path("out/readings.csv") + ": 読めません"),
                 qPrintable(import.run.errText()));
        // The listing takes files, not folders, so the readings.csv made above does not appear in
        // it.
        QCOMPARE(import.written, QStringList());
    }

    void writesAllFilesOrNone() {
        const TempFolder folder;
        QDir().mkpath(folder.path("out"));
        const QStringList names{"1.csv", "1.hy3", "1tp.csv"};
        for (const QString& name : names) {
            folder.write("out/" + name, "earlier");
        }
        // Declared outside the block so that it outlives the limit. The limit has to hold while
        // the tool runs and be gone before the checks.
        Import import;
        {
            const FileSizeLimit limit(2800); // the table, 3086 bytes, is written last
            import = importTrip(folder, sourcePath(kSampleFolder), "R1-0-0700");
        }
        QCOMPARE(import.run.exitCode, 1);
        QVERIFY2(import.run.errText().contains(folder.path("out") + ": 書けません: "),
                 qPrintable(import.run.errText()));
        // Nothing may be reported as written when the import failed.
        QCOMPARE(import.run.out, QByteArray());
        // Hidden entries are listed too, so a temporary file left behind shows up whatever its
        // name.
        QCOMPARE(QDir(folder.path("out"))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 names);
        for (const QString& name : names) {
            QCOMPARE(readAll(folder.path("out/" + name)), "earlier");
        }
    }

    // The second of the three files cannot take its place after the first has: the first is
    // put back and the message says every file is as it was; when that fails too, it names
    // the file that changed, where its old content is, and those that did not.
    void aWriteStoppedPartWaySaysWhereEachFileStands_data() {
        // In `said`, %1 is the output folder and %2 the kept copy of the old 1tp.csv. Just the row
        // where putting back fails has a %2.
        QTest::addColumn<bool>("putBackFails");
        QTest::addColumn<QString>("said");
        QTest::newRow("put back") << false
                                  << "%1/1.hy3 を書けませんでした: 書き込みできません。 先に書き"
                                     "換えた %1/1tp.csv は元に戻しました。どのファイルも前のまま"
                                     "です\n";
        QTest::newRow("not put back")
            << true
            << "%1/1.hy3 を書けませんでした: 書き込みできません。 先に書き換えた %1/1tp.csv（前の"
               "内容は %2 にあります） は元に戻せず、新しい内容のままです。%1/1.hy3、%1/1.csv、"
               "%1/1tt.csv、%1/readings.csv "
               "は前のままです。ファイルの内容が互いに合っていないので、もう一度書くか、前の内容を"
               "戻してください\n";
    }

    void aWriteStoppedPartWaySaysWhereEachFileStands() {
        QFETCH(bool, putBackFails);
        QFETCH(QString, said);
        const TempFolder folder;
        QDir().mkpath(folder.path("out"));
        for (const QString name : {"1.csv", "1.hy3", "1tp.csv"}) {
            folder.write("out/" + name, "earlier");
        }
        QBuffer out;
        QBuffer err;
        out.open(QIODevice::WriteOnly);
        err.open(QIODevice::WriteOnly);
        // With 1, the first replacement, of 1tp.csv, goes through and the second, of 1.hy3, fails,
        // as the expected messages tell.
        FailingReplacement replacement(1, putBackFails);
        // The tool runs inside the test process here, not through runHy3Tool(), because the
        // failing replacement has to be handed to it as an object. The two buffers stand in for
        // its output and must be open before run().
        hy3::Hy3Tool tool(out, err, replacement);
        QCOMPARE(tool.run({"gtfs", sourcePath(kSampleFolder), "--trip", "R1-0-0700", "--route", "1",
                           folder.path("out")}),
                 1);
        // The name of the kept copy holds the process id. It is the test's own, since the tool
        // runs in this process.
        const QString kept = folder.path("out/1tp.csv.old.%1.0").arg(::getpid());
        // The last two sections are the final message and the empty string after its line end.
        // This leaves out the warning about the unpriced ride, which the sample feed gives before
        // it.
        QCOMPARE(QString::fromUtf8(err.data()).section(u'\n', -2),
                 putBackFails ? said.arg(folder.path("out"), kept) : said.arg(folder.path("out")));
        QCOMPARE(out.data(), QByteArray());
        QCOMPARE(readAll(folder.path("out/1tp.csv")) == "earlier", !putBackFails);
        QCOMPARE(readAll(folder.path("out/1.hy3")), "earlier");
        // The three earlier files, and a fourth when putting back fails: the old 1tp.csv, which
        // must not be deleted while it holds the only earlier content.
        QCOMPARE(QDir(folder.path("out")).entryList(QDir::Files | QDir::Hidden).size(),
                 putBackFails ? 4 : 3);
    }

    // A zip with two members of one name: which one is the feed's cannot be told.
    void refusesAZipWithANameTwice() {
        const TempFolder folder;
        const GtfsFeed feed = GtfsFeed().with("stopX.txt", "stop_id,stop_name\nA,偽\n");
        QByteArray zip = readAll(feed.writeZip(folder.path("feed.zip")));
        // The feed is a map and cannot hold a name twice, so the second stops.txt is made in the
        // finished zip. stopX.txt has the same length, so the sizes and offsets in the headers
        // stay right, and replace() changes the name wherever it stands.
        zip.replace("stopX.txt", "stops.txt");
        const QString path = folder.write("twice.zip", zip);
        const Import import = importTrip(folder, path);
        QCOMPARE(import.run.errText(),
                 path +
                     ": zip の中に「stops.txt」が二つ以上あり、どれがフィードのものか分からないの"
                     "で読みません。フィードを作り直すか、zip を展開して一つだけ残したフォルダー"
                     "を指定してください\n");
        QCOMPARE(import.run.exitCode, 1);
    }

    // A feed packed or unpacked one folder deep: the message names the folder and says how to
    // give it.
    void findsAFeedOneFolderDeep() {
        const TempFolder folder;
        const GtfsFeed flat;
        GtfsFeed nested;
        // A new GtfsFeed already holds its files at the top level; they have to go, or the feed
        // would be found without looking in the folder.
        nested.files.clear();
        for (auto file = flat.files.cbegin(); file != flat.files.cend(); ++file) {
            nested.files.insert("gtfs-2024/" + file.key(), file.value());
        }
        const QString zip = nested.writeZip(folder.path("feed.zip"));
        // routes.txt is the file reported, and the folder is named because it holds one. The
        // advice differs from the unpacked case: a folder inside a zip cannot be given as an
        // argument, so the zip has to be unpacked first.
        QCOMPARE(importTrip(folder, zip).run.errText(),
                 zip + " の routes.txt がありません。フィードは zip の中のフォルダー「gtfs-2024」に"
                       "入っているようです。zip を展開して、そのフォルダーを指定してください"
                       "（hy3tool gtfs 展開先/gtfs-2024 …）\n");
        QDir().mkpath(folder.path("unpacked/gtfs-2024"));
        GtfsFeed().writeFolder(folder.path("unpacked/gtfs-2024"));
        // --list needs no trip or output folder and has to give the same help as an import.
        const ToolRun run = runHy3Tool({"gtfs", folder.path("unpacked"), "--list"});
        QCOMPARE(run.errText(),
                 folder.path("unpacked") +
                     "/routes.txt がありません。フィードはフォルダー「gtfs-2024」に入っているようで"
                     "す。そのフォルダーを指定してください（hy3tool gtfs " +
                     folder.path("unpacked/gtfs-2024") + " …）\n");
        QCOMPARE(run.exitCode, 1);
    }

    // A folder or FIFO where an output would go is never written to, nor are the others.
    void refusesAnOutputThatIsNoFile() {
        const TempFolder folder;
        QDir().mkpath(folder.path("out/1tp.csv"));
        // Opening a FIFO to write waits until someone reads it, so a tool that tried would hang
        // and end in the time limit of runHy3Tool() instead of exit code 1.
        QCOMPARE(::mkfifo(QFile::encodeName(folder.path("out/1.hy3")).constData(), 0600), 0);
        const Import import = importTrip(folder, sourcePath(kSampleFolder), "R2-0-0715");
        QCOMPARE(import.run.exitCode, 1);
        // QDir::System is needed to list the FIFO. The two entries being alone shows that none of
        // the other outputs was written.
        QCOMPARE(
            QDir(folder.path("out"))
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList({"1.hy3", "1tp.csv"}));
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::GtfsTest)
#include "test_gtfs.moc"
