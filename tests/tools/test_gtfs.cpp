#include "GtfsFeed.h"
#include "ToolRunner.h"

#include "FareCsv.h"
#include "media/BroadcastFile.h"
#include "platform/ShiftJis.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <sys/stat.h>

namespace fareboard::test {

namespace {

const QString kSampleFolder = QStringLiteral("samples/gtfs/midori");
const QString kSampleZip = QStringLiteral("samples/gtfs/midori.zip");

// What an import made: its run, and the files in the output folder.
struct Import {
    ToolRun run;
    QStringList written;
};

Import importTrip(const TempFolder& folder, const QString& feed, const QString& trip = "T1",
                  const QString& route = "1") {
    QDir().mkpath(folder.path("out"));
    Import import;
    import.run = runHy3Tool({"gtfs", feed, "--trip", trip, "--route", route, folder.path("out")});
    import.written = QDir(folder.path("out")).entryList(QDir::Files | QDir::System);
    return import;
}

Import importFeed(const GtfsFeed& feed) {
    const TempFolder folder;
    QDir().mkpath(folder.path("feed"));
    Import import = importTrip(folder, feed.writeFolder(folder.path("feed")));
    return import;
}

// The fare table that an import wrote, as encode reads it.
std::vector<FareRow> writtenRows(const TempFolder& folder, const QString& route = "1") {
    const QString path = folder.path("out/" + route + ".csv");
    const hy3::FareCsv csv = hy3::FareCsv::read(readAll(path), path);
    if (!csv.problems.isEmpty()) {
        qWarning() << csv.problems;
    }
    return csv.rows;
}

QByteArray patched(QByteArray bytes, qsizetype offset, quint32 value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// A zip of one file whose local and central headers both claim `size` bytes unpacked.
QByteArray claimingSize(const QByteArray& zip, quint32 size) {
    constexpr qsizetype kLocalSize = 22;
    constexpr qsizetype kCentralSize = 24;
    const qsizetype central = zip.indexOf("PK\x01\x02");
    return patched(patched(zip, kLocalSize, size), central + kCentralSize, size);
}

} // namespace

class GtfsTest : public QObject {
    Q_OBJECT

private slots:
    // The sample feed, unpacked or zipped, gives the committed route files byte for byte; the
    // table encodes again to the same fare data, and the simulator reads the announcements.
    void sampleFeedGivesTheGoldenFiles_data() {
        QTest::addColumn<QString>("feed");
        QTest::addColumn<QString>("trip");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("warnings");
        const QString missing = "警告: %1: 「桜台」（7 番目）から「緑が丘団地」（8 番目）までの運賃"
                                "の規則がありません（0 円にします）\n";
        QTest::newRow("folder, route 1 outward") << kSampleFolder << "R1-0-0700"
                                                 << "1" << missing.arg(sourcePath(kSampleFolder));
        QTest::newRow("zip, route 1 outward") << kSampleZip << "R1-0-0700"
                                              << "1" << missing.arg(sourcePath(kSampleZip));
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
        const QString number = QString::number(route.toInt());
        QCOMPARE(import.written,
                 QStringList({number + ".csv", number + ".hy3", number + "tp.csv"}));
        for (const QString& name : import.written) {
            QCOMPARE(readAll(folder.path("out/" + name)),
                     readAll(sourcePath("tests/data/gtfs/" + name)));
        }
        const ToolRun encoded =
            runHy3Tool({"encode", folder.path("out/" + number + ".csv"), folder.path("again.hy3")});
        QCOMPARE(encoded.exitCode, 0);
        QCOMPARE(readAll(folder.path("again.hy3")), readAll(folder.path("out/" + number + ".hy3")));
        const BroadcastFile broadcast =
            BroadcastFile::read(folder.path("out/" + number + "tp.csv"));
        QVERIFY(broadcast.isSound());
        QCOMPARE(broadcast.rows().size(), writtenRows(folder, number).size() - 1);
    }

    void listsTheSampleFeed() {
        const ToolRun run = runHy3Tool({"gtfs", sourcePath(kSampleZip), "--list"});
        QCOMPARE(run.errText(), QString());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.outText(),
                 QStringLiteral(
                     "路線 R1: 1 駅前線\n"
                     "  方向  行先        停留所  便数  始発        終着        便の例\n"
                     "  0     緑が丘団地  8       1     みどり駅前  緑が丘団地  R1-0-0700\n"
                     "  1     みどり駅前  8       1     緑が丘団地  みどり駅前  R1-1-0800\n"
                     "路線 R2: 2 市民病院線\n"
                     "  方向  行先        停留所  便数  始発        終着        便の例\n"
                     "  0     東町車庫    5       1     みどり駅前  東町車庫    R2-0-0715\n"
                     "  1     みどり駅前  5       1     東町車庫    みどり駅前  R2-1-0815\n") +
                     sourcePath(kSampleZip) + QStringLiteral(": 路線 2、便 4、停留所の並び 4\n"));
    }

    // Every ride of the sample's trips: zone fares, the hospital line's own cheaper fare, and
    // the ride with no rule at 0.
    void sampleFares_data() {
        QTest::addColumn<QString>("trip");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("fare");
        QTest::newRow("same zone") << "R1-0-0700" << 1 << 2 << 170;
        QTest::newRow("next zone") << "R1-0-0700" << 2 << 3 << 210;
        QTest::newRow("two zones, every route") << "R1-0-0700" << 1 << 6 << 250;
        QTest::newRow("three zones") << "R1-0-0700" << 1 << 7 << 290;
        QTest::newRow("to the fifth zone") << "R1-0-0700" << 2 << 8 << 330;
        QTest::newRow("no rule") << "R1-0-0700" << 7 << 8 << 0;
        QTest::newRow("no rule, the other way") << "R1-1-0800" << 1 << 2 << 0;
        QTest::newRow("from the fifth zone") << "R1-1-0800" << 1 << 8 << 330;
        QTest::newRow("two zones, this route's own") << "R2-0-0715" << 1 << 3 << 230;
        QTest::newRow("this route's own, back") << "R2-1-0815" << 3 << 5 << 230;
        QTest::newRow("ticket not yet issued") << "R2-1-0815" << 4 << 3 << 0;
        QTest::newRow("boarding here") << "R2-1-0815" << 3 << 3 << 0;
    }

    void sampleFares() {
        QFETCH(QString, trip);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, fare);
        const TempFolder folder;
        QCOMPARE(importTrip(folder, sourcePath(kSampleFolder), trip).run.exitCode, 0);
        const std::vector<FareRow> rows = writtenRows(folder);
        QCOMPARE(rows[size_t(to - 1)].Cols[size_t(from - 1)], fare);
        QCOMPARE(rows[size_t(to - 1)].TicketNo, to);
    }

    // Which rule gives the fare from A (zone ZA) to B (zone ZB) on route R1.
    void ruleThatFitsClosestWins_data() {
        QTest::addColumn<QByteArray>("rules");
        QTest::addColumn<int>("fare");
        const QByteArray head = "fare_id,route_id,origin_id,destination_id,contains_id\n";
        QTest::newRow("route's own over every route's")
            << head + "F1,,ZA,ZB,\nF3,R1,ZA,ZB,\nF2,,ZA,ZB,\n"
            << 300;
        QTest::newRow("another route's not used") << head + "F3,R9,ZA,ZB,\nF2,,ZA,ZB,\n" << 210;
        QTest::newRow("route's flat fare over a zone fare of every route")
            << head + "F2,,ZA,ZB,\nF3,R1,,,\n"
            << 300;
        QTest::newRow("both zones over one") << head + "F1,,ZA,,\nF2,,ZA,ZB,\n" << 210;
        QTest::newRow("one zone over none") << head + "F2,,,,\nF1,,,ZB,\n" << 170;
        QTest::newRow("cheapest of rules alike") << head + "F3,,ZA,ZB,\nF1,,ZA,ZB,\nF2,,ZA,ZB,\n"
                                                 << 170;
        QTest::newRow("zones passed through not used") << head + "F1,,ZA,ZB,ZC\n" << 0;
        QTest::newRow("other direction not used") << head + "F1,,ZB,ZA,\n" << 0;
    }

    void ruleThatFitsClosestWins() {
        QFETCH(QByteArray, rules);
        QFETCH(int, fare);
        const TempFolder folder;
        QDir().mkpath(folder.path("feed"));
        GtfsFeed feed;
        feed.with("fare_attributes.txt", "fare_id,price\nF1,170\nF2,210.00\nF3,300\n")
            .with("fare_rules.txt", rules);
        QCOMPARE(importTrip(folder, feed.writeFolder(folder.path("feed"))).run.exitCode, 0);
        QCOMPARE(writtenRows(folder)[1].Cols[0], fare);
    }

    // Many rides without a rule: the first 20 are named, then how many more.
    void namesMissingFaresUpToALimit() {
        QStringList stops;
        QByteArray stopsTxt = "stop_id,stop_name,zone_id\n";
        for (int i = 1; i <= 8; ++i) {
            stops.append(QString::number(i));
            stopsTxt += QStringLiteral("%1,停留所%1,Z%1\n").arg(i).toUtf8();
        }
        const Import import = importFeed(GtfsFeed()
                                             .with("stops.txt", stopsTxt)
                                             .with("stop_times.txt", stopTimesOf("T1", stops))
                                             .without("fare_rules.txt"));
        QCOMPARE(import.run.exitCode, 0);
        const QStringList lines = import.run.errText().split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 21);
        QVERIFY(lines[0].endsWith("「停留所1」（1 番目）から「停留所2」（2 番目）までの運賃の規則が"
                                  "ありません（0 円にします）"));
        QVERIFY(lines[20].endsWith(": ほかに 8 組の運賃の規則がありません"));
    }

    // A feed as operators publish it: a byte-order mark, CRLF, columns in another order and
    // ones the tool does not know, quoted fields, the older layout of translations; a "ja"
    // name wins over stops.txt's, and a reading is what the announcement says.
    void readsFeedsAsPublished() {
        const GtfsFeed feed =
            GtfsFeed()
                .with("stops.txt", "\xEF\xBB\xBFzone_id,stop_lat,stop_name,stop_id\r\n"
                                   "ZA,35.1,\"Ekimae, North\",A\r\nZB,35.2,本町,B\r\n"
                                   "ZC,35.3,\"車庫\",C\r\n")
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
        QCOMPARE(rows[0].StopName, "駅前北口");
        QCOMPARE(rows[2].Cols[0], 210);
        const BroadcastFile broadcast = BroadcastFile::read(folder.path("out/1tp.csv"));
        QCOMPARE(broadcast.rows(), (std::vector<BroadcastRow>{{"次は、ほんまちです。", 1, 1},
                                                              {"次は、終点、車庫です。", 1, 1}}));
    }

    // The current translations layout, by stop id and by the name translated.
    void readsTranslationsByRecordOrValue() {
        const TempFolder folder;
        QDir().mkpath(folder.path("feed"));
        const GtfsFeed feed = GtfsFeed().with(
            "translations.txt", "table_name,field_name,language,translation,record_id,field_value\n"
                                "stops,stop_name,ja-Hrkt,しゃこ,C,\n"
                                "stops,stop_name,ja-Hrkt,ほんちょう,,本町\n"
                                "stops,stop_name,ja,本町一丁目,B,\n"
                                "routes,route_long_name,ja-Hrkt,ほんせん,R1,\n");
        QCOMPARE(importTrip(folder, feed.writeFolder(folder.path("feed"))).run.exitCode, 0);
        QCOMPARE(writtenRows(folder)[1].StopName, "本町一丁目");
        QCOMPARE(BroadcastFile::read(folder.path("out/1tp.csv")).rows(),
                 (std::vector<BroadcastRow>{{"次は、ほんちょうです。", 1, 1},
                                            {"次は、終点、しゃこです。", 1, 1}}));
    }

    // Trips of one pattern are counted together, whether or not stop_times.txt keeps each
    // trip's lines together; a route without trips says so.
    void listGroupsTripsByPattern() {
        const TempFolder folder;
        QDir().mkpath(folder.path("feed"));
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
        QCOMPARE(lines.mid(0, 6),
                 QStringList({"路線 R1: 1 本線", "  方向  行先  停留所  便数  始発  終着  便の例",
                              "  0     -     3       2     駅前  車庫  T1",
                              "  0     -     2       1     駅前  本町  T2", "路線 R2: 2 支線",
                              "  （便がありません）"}));
    }

    // 40 boarding stops fill the board's 40 ticket cells: the longest trip taken.
    void takesFortyBoardingStops() {
        QStringList stops;
        for (int i = 0; i < 41; ++i) {
            stops << QString(QChar(u'A' + i % 3));
        }
        const TempFolder folder;
        QDir().mkpath(folder.path("feed"));
        const GtfsFeed feed = GtfsFeed().with("stop_times.txt", stopTimesOf("T1", stops));
        QCOMPARE(importTrip(folder, feed.writeFolder(folder.path("feed"))).run.exitCode, 0);
        const std::vector<FareRow> rows = writtenRows(folder);
        QCOMPARE(rows.size(), size_t(41));
        QCOMPARE(rows.back().TicketNo, 41);
        QCOMPARE(rows.back().Cols[39], 170); // B (ticket 40) to C
    }

    // A feed that cannot give the route: exit 1, the reason, and nothing written.
    void refusesFaultyFeeds_data() {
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
        QTest::newRow("42 stops, 41 boarding")
            << "stop_times.txt" << stopTimesOf("T1", loops) << "T1"
            << "%1: 便「T1」は乗車できる停留所（終点を除く）が 41 あります。整理券は 40 "
               "番までなので、"
               "40 停留所までの便にしてください";
        QTest::newRow("one stop")
            << "stop_times.txt" << stopTimesOf("T1", {"A"}) << "T1"
            << "%1: 便「T1」の停留所が 1 つしかありません（2 つ以上必要です）";
        QTest::newRow("name outside CP932")
            << "stops.txt" << QByteArray("stop_id,stop_name\nA,駅前\nB,본町\nC,車庫\n") << "T1"
            << "%1: 停留所「B」の名前「본町」に Shift_JIS（CP932）で書けない文字があります「본」";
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
        QTest::newRow("price not whole yen")
            << "fare_attributes.txt" << QByteArray("fare_id,price\nF1,170.5\nF2,210\n") << "T1"
            << "%1/fare_attributes.txt 2行目: 運賃「F1」の price が 0～32767 円の整数ではありません"
               "「170.5」";
        QTest::newRow("price beyond 16 bits")
            << "fare_attributes.txt" << QByteArray("fare_id,price\nF1,32768\nF2,210\n") << "T1"
            << "%1/fare_attributes.txt 2行目: 運賃「F1」の price が 0～32767 円の整数ではありません"
               "「32768」";
        QTest::newRow("rule of an unknown fare")
            << "fare_rules.txt" << QByteArray("fare_id,origin_id,destination_id\nF9,ZA,ZB\n")
            << "T1"
            << "%1/fare_rules.txt 2行目: 運賃「F9」が fare_attributes.txt にありません";
        QTest::newRow("no stops.txt") << "stops.txt" << QByteArray() << "T1"
                                      << "%1/stops.txt がありません";
        QTest::newRow("column missing")
            << "stops.txt" << QByteArray("stop_id,name\nA,駅前\n") << "T1"
            << "%1/stops.txt: 見出しに stop_name の列がありません";
        QTest::newRow("not UTF-8")
            << "stops.txt" << QByteArray("stop_id,stop_name\nA,\x89\x77\x91\x4F\n") << "T1"
            << "%1/stops.txt 2行目: UTF-8 として読めない文字があります";
        // A real U+FFFD is text; the line named is that of the byte that is not UTF-8.
        QTest::newRow("not UTF-8 after a replacement character")
            << "stops.txt" << QByteArray("stop_id,stop_name\nA,\xEF\xBF\xBD\nB,\xE9\x0A\n") << "T1"
            << "%1/stops.txt 3行目: UTF-8 として読めない文字があります";
        QTest::newRow("character cut at the end")
            << "stops.txt" << QByteArray("stop_id,stop_name\nA,駅前\nB,\xE6\x9C") << "T1"
            << "%1/stops.txt 3行目: UTF-8 として読めない文字があります";
        QTest::newRow("trip of an unknown route")
            << "trips.txt" << QByteArray("route_id,trip_id\nR9,T1\n") << "T1"
            << "%1/trips.txt 2行目: 便「T1」の路線「R9」が routes.txt にありません";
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
            text.isEmpty() ? feed.without(name) : feed.with(name, text);
        }
        const QString path = feed.writeFolder(folder.path("feed"));
        const Import import = importTrip(folder, path, trip);
        QCOMPARE(import.run.errText(), reason.arg(path) + u'\n');
        QCOMPARE(import.run.exitCode, 1);
        QCOMPARE(import.written, QStringList());
    }

    // Zips that would cost memory or time beyond any feed, or are not whole, are refused
    // before a route is made of them.
    void refusesFaultyZips_data() {
        QTest::addColumn<QByteArray>("zip");
        QTest::addColumn<QString>("reason"); // a pattern: the packed size is zlib's
        const TempFolder folder;
        const QByteArray sample = readAll(sourcePath(kSampleZip));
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
        QTest::newRow("member claiming 600 MiB")
            << claimingSize(feed, 600 * 1024 * 1024)
            << "%1 の fare_attributes.txt: 展開すると 600 MiB あり、大きすぎます（512 MiB まで）";
        QTest::newRow("member longer than it says")
            << claimingSize(feed, 5)
            << "%1 の fare_attributes.txt: 記録された大きさ 5 バイトより長く展開されます（壊れた "
               "zip です）";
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
        const QRegularExpression expected(QRegularExpression::anchoredPattern(
            reason.arg(QRegularExpression::escape(path)) + u'\n'));
        QVERIFY2(expected.match(import.run.errText()).hasMatch(), qPrintable(import.run.errText()));
        QCOMPARE(import.run.exitCode, 1);
        QCOMPARE(import.written, QStringList());
    }

    void usageErrors_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("reason");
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
        QVERIFY2(run.errText().startsWith(reason + "\n使い方:"), qPrintable(run.errText()));
    }

    // The three files are written together or not at all: a disk that fills at the last of
    // them leaves the earlier files of all three as they were, and no new file beside them.
    void writesAllFilesOrNone() {
        const TempFolder folder;
        QDir().mkpath(folder.path("out"));
        const QStringList names{"1.csv", "1.hy3", "1tp.csv"};
        for (const QString& name : names) {
            folder.write("out/" + name, "earlier");
        }
        Import import;
        {
            const FileSizeLimit limit(2800); // the table, 3086 bytes, is written last
            import = importTrip(folder, sourcePath(kSampleFolder), "R1-0-0700");
        }
        QCOMPARE(import.run.exitCode, 1);
        QVERIFY2(import.run.errText().contains(folder.path("out") + ": 書けません: "),
                 qPrintable(import.run.errText()));
        QCOMPARE(import.run.out, QByteArray());
        QCOMPARE(QDir(folder.path("out"))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 names);
        for (const QString& name : names) {
            QCOMPARE(readAll(folder.path("out/" + name)), "earlier");
        }
    }

    // A folder or FIFO where an output would go is never written to, nor are the others.
    void refusesAnOutputThatIsNoFile() {
        const TempFolder folder;
        QDir().mkpath(folder.path("out/1tp.csv"));
        QCOMPARE(::mkfifo(QFile::encodeName(folder.path("out/1.hy3")).constData(), 0600), 0);
        const Import import = importTrip(folder, sourcePath(kSampleFolder), "R2-0-0715");
        QCOMPARE(import.run.exitCode, 1);
        QCOMPARE(
            QDir(folder.path("out"))
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList({"1.hy3", "1tp.csv"}));
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::GtfsTest)
#include "test_gtfs.moc"
