// Tests of a feed's fares imported: zones, rules and ticket numbers.
#include "GtfsFeed.h"
#include "GtfsImport.h"

#include "core/broadcast/BroadcastFile.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QTest>

namespace fareboard::test {

namespace {

const QString kSampleFolder = QStringLiteral("samples/gtfs/midori");

// The sample's zones, Z1 … Z5, and the fares of its rules (route 2's own between Z1 and Z3).
int sampleFare(int route, int from, int to) {
    if (route == 2 && std::abs(from - to) == 2 && std::min(from, to) == 1) {
        return 230;
    }
    return 170 + 40 * std::abs(to - from);
}

// A loop A B C A B (zones ZA, ZB, ZC): the second call at A and at B is the longer ride, which
// the rules price beside the short one.
GtfsFeed loopWithTwoPrices() {
    return GtfsFeed()
        .with("stops.txt", "stop_id,stop_name,zone_id\nA,駅前,ZA\nB,本町,ZB\nC,車庫,ZC\n")
        .with("stop_times.txt", stopTimesOf("T1", {"A", "B", "C", "A", "B"}))
        .with("fare_attributes.txt",
              "fare_id,price\nP170,170\nP210,210\nP250,250\nP290,290\nP300,300\nP320,320\n")
        .with("fare_rules.txt", "fare_id,origin_id,destination_id\n"
                                "P210,ZA,ZB\nP320,ZA,ZB\nP250,ZA,ZC\nP170,ZA,ZA\nP300,ZA,ZA\n"
                                "P170,ZB,ZC\nP210,ZB,ZA\nP170,ZB,ZB\nP290,ZB,ZB\n"
                                "P170,ZC,ZA\nP210,ZC,ZB\n");
}

QStringList lines(const QString& text) {
    return text.split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

// Fares as the board shows them: ticket numbers by boarding zone, a fare per ride as the
// rules give it, and what the import says when they do not fit or are missing.
class GtfsFaresTest : public QObject {
    Q_OBJECT

private slots:
    // Each of the sample's trips: stops of one zone share a ticket number, and at every stop
    // each ticket's cell shows the zone fare of every stop it was issued at.
    void sampleTripsShowEveryRide_data() {
        QTest::addColumn<QString>("trip");
        QTest::addColumn<int>("route");
        QTest::addColumn<QList<int>>("zones");
        QTest::addColumn<QList<int>>("tickets");
        QTest::newRow("route 1 out") << "R1-0-0700" << 1 << QList<int>{1, 1, 2, 2, 3, 3, 4, 5}
                                     << QList<int>{1, 1, 2, 2, 3, 3, 4, 4};
        QTest::newRow("route 2 back")
            << "R2-1-0815" << 2 << QList<int>{4, 4, 3, 2, 1} << QList<int>{1, 1, 2, 3, 3};
    }

    void sampleTripsShowEveryRide() {
        QFETCH(QString, trip);
        QFETCH(int, route);
        QFETCH(QList<int>, zones);
        QFETCH(QList<int>, tickets);
        const TempFolder folder;
        QCOMPARE(importTrip(folder, sourcePath(kSampleFolder), trip).run.exitCode, 0);
        QList<int> written;
        for (const FareRow& row : writtenRows(folder)) {
            written.append(row.TicketNo);
        }
        QCOMPARE(written, tickets);
        QVERIFY(showsEveryRide(folder, [&](size_t from, size_t to) {
            // The sample has no rule from Z4 to Z5: that ride reads 0.
            const int a = zones[qsizetype(from)];
            const int b = zones[qsizetype(to)];
            return a == 4 && b == 5 ? 0 : sampleFare(route, a, b);
        }));
    }

    // A trip of 61 stops, 60 of them boarding, in 21 zones of three: every stop of a zone
    // takes its zone's ticket number, so 20 numbers serve it, and every ride of it shows the
    // fare between its zones.
    void longTripInFewerZonesImports() {
        const TempFolder folder;
        const Import import = importFeed(folder, zoneLine(61, 3));
        QCOMPARE(import.run.errText(), QString());
        QCOMPARE(import.run.exitCode, 0);
        const std::vector<FareRow> rows = writtenRows(folder);
        QCOMPARE(rows.size(), size_t(61));
        QCOMPARE(rows[3].TicketNo, 2);
        QCOMPARE(rows.back().TicketNo, 20);
        QVERIFY(showsEveryRide(folder, [](size_t from, size_t to) {
            return zoneFare(zoneOf(int(from) + 1, 3), zoneOf(int(to) + 1, 3));
        }));
    }

    // 45 stops in 45 zones need 44 ticket numbers: refused with the count and the way out, a
    // part of the trip by stop numbers or names as --list shows them.
    void tripWhoseZonesDoNotFitTakesAPart_data() {
        QTest::addColumn<QStringList>("part");
        QTest::addColumn<int>("first"); // the part's first stop, from 1
        QTest::addColumn<int>("stops");
        QTest::newRow("by numbers") << QStringList{"--from", "3", "--to", "43"} << 3 << 41;
        QTest::newRow("by names") << QStringList{"--to", "停留所41"} << 1 << 41;
        QTest::newRow("from a name on") << QStringList{"--from", "停留所6"} << 6 << 40;
    }

    void tripWhoseZonesDoNotFitTakesAPart() {
        QFETCH(QStringList, part);
        QFETCH(int, first);
        QFETCH(int, stops);
        const TempFolder folder;
        const GtfsFeed feed = zoneLine(45, 1);
        const Import refused = importFeed(folder, feed);
        QCOMPARE(refused.run.exitCode, 1);
        QCOMPARE(refused.written, QStringList());
        QCOMPARE(
            refused.run.errText(),
            folder.path("feed") +
                ": 便「T1」は、運賃の同じ停留所を一つの整理券番号にまとめても 44 番まで要ります"
                "（表示器は 40 番まで）。--from 停留所 --to 停留所 で便の一部を取り込んで"
                "ください（停留所の番号と名前は --list で出ます）\n");
        const Import taken = importFeed(folder, feed, part);
        QCOMPARE(taken.run.errText(), QString());
        QCOMPARE(taken.run.exitCode, 0);
        const std::vector<FareRow> rows = writtenRows(folder);
        QCOMPARE(rows.size(), size_t(stops));
        QCOMPARE(rows.front().StopName, "停留所" + fullWidth(first));
        QVERIFY(showsEveryRide(
            folder, [](size_t from, size_t to) { return zoneFare(int(from), int(to)); }));
        // The part's last stop is not the trip's end, and its announcement says so.
        const std::vector<BroadcastRow> said =
            BroadcastFile::read(folder.path("out/1tp.csv")).rows();
        const bool atTheEnd = first + stops - 1 == 45;
        QCOMPARE(said.back().AnnounceText.contains("終点"), atTheEnd);
    }

    // What a part cannot be, each said with the trip's stops to choose from.
    void refusesPartsTheTripDoesNotHave_data() {
        QTest::addColumn<QStringList>("part");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown name")
            << QStringList{"--from", "市役所"}
            << "%1: 便「T1」は停留所「市役所」に止まりません（停留所の番号と名前は --list "
               "で出ます）";
        QTest::newRow("number beyond the trip") << QStringList{"--to", "46"}
                                                << "%1: 便「T1」の停留所の番号は 1～45 です: "
                                                   "46（停留所の番号と名前は --list で出ます）";
        QTest::newRow("backwards")
            << QStringList{"--from", "10", "--to", "停留所3"}
            << "%1: 便「T1」の --to の停留所（3 番目）が --from の停留所（10 番目）より後に"
               "ありません";
        QTest::newRow("one stop")
            << QStringList{"--from", "10", "--to", "10"}
            << "%1: 便「T1」の --to の停留所（10 番目）が --from の停留所（10 番目）より後に"
               "ありません";
    }

    void refusesPartsTheTripDoesNotHave() {
        QFETCH(QStringList, part);
        QFETCH(QString, reason);
        const TempFolder folder;
        const Import import = importFeed(folder, zoneLine(45, 1), part);
        QCOMPARE(import.run.errText(), reason.arg(folder.path("feed")) + u'\n');
        QCOMPARE(import.run.exitCode, 1);
        QCOMPARE(import.written, QStringList());
    }

    // Where a loop calls at a stop again, the rules give two prices for a ride between the
    // same zones; each ticket takes the lowest that does not go below its fare at the stop
    // before, and the import says so once.
    void loopFaresNeverDrop() {
        const TempFolder folder;
        const Import import = importFeed(folder, loopWithTwoPrices());
        QCOMPARE(import.run.exitCode, 0);
        QCOMPARE(lines(import.run.errText()),
                 QStringList{"注: " + folder.path("feed") +
                             ": 便「T1」では 5 か所の乗車に運賃が複数あります（最初は「駅前」"
                             "（1 番目）から「本町」（2 番目）まで: 210・320 円）。整理券ごとに、"
                             "前の停留所での運賃を下回らない最も安い運賃にしました"});
        // From A, B, C, A (stops 1 … 4) to each later stop.
        const int fares[4][5] = {
            {0, 210, 250, 300, 320}, {0, 0, 170, 210, 290}, {0, 0, 0, 170, 210}, {0, 0, 0, 0, 210}};
        QVERIFY(showsEveryRide(folder, [&](size_t from, size_t to) { return fares[from][to]; }));
    }

    // A community bus's feed: one fare and no fare_rules.txt. That fare is every ride's, all
    // stops share ticket number 1, and the import says why.
    void oneFareWithoutRulesIsEveryRides() {
        const TempFolder folder;
        const Import import =
            importFeed(folder, zoneLine(50, 1)
                                   .with("fare_attributes.txt", "fare_id,price\nFLAT,200\n")
                                   .without("fare_rules.txt"));
        QCOMPARE(import.run.exitCode, 0);
        QCOMPARE(lines(import.run.errText()),
                 QStringList{"注: " + folder.path("feed") +
                             ": fare_rules.txt に規則がなく、fare_attributes.txt の運賃は「FLAT」の"
                             "一つだけなので、どの乗車も 200 円にします"});
        QVERIFY(showsEveryRide(folder, [](size_t, size_t) { return 200; }));
        QCOMPARE(writtenRows(folder).back().TicketNo, 1);
    }

    // A trip no rule prices (the rules are another route's): one line, exit 1, nothing
    // written; --no-fares writes the names and announcements with no fare, a ticket number a
    // stop.
    void tripWithoutAnyFareSaysSo() {
        const TempFolder folder;
        const GtfsFeed feed = GtfsFeed().with(
            "fare_rules.txt", "fare_id,route_id,origin_id,destination_id\nF1,R9,ZA,ZB\n");
        const Import refused = importFeed(folder, feed);
        QCOMPARE(refused.run.errText(),
                 folder.path("feed") +
                     ": 便「T1」はどの乗車にも運賃がありません（fare_rules.txt に路線「R1」と停留所"
                     "の zone_id に合う規則がありません）。運賃を 0 にして停留所名と放送だけ作る"
                     "には --no-fares を付けてください\n");
        QCOMPARE(refused.run.exitCode, 1);
        QCOMPARE(refused.written, QStringList());
        const Import taken = importFeed(folder, feed, {"--no-fares"});
        QCOMPARE(taken.run.errText(), QString());
        QCOMPARE(taken.run.exitCode, 0);
        QVERIFY(showsEveryRide(folder, [](size_t, size_t) { return 0; }));
        const std::vector<FareRow> rows = writtenRows(folder);
        QCOMPARE(rows[1].StopName, "本町");
        QCOMPARE(rows[1].TicketNo, 2);
        QCOMPARE(BroadcastFile::read(folder.path("out/1tp.csv")).rows().size(), size_t(2));
    }

    // Without fares the stops are numbered one by one, so 41 boarding stops do not fit.
    void withoutFaresEachStopHasItsNumber() {
        const TempFolder folder;
        const Import import = importFeed(folder, zoneLine(42, 42), {"--no-fares"});
        QCOMPARE(import.run.exitCode, 1);
        QVERIFY2(import.run.errText().contains(": 便「T1」は乗車できる停留所（終点を除く）が 41 "
                                               "あり、運賃がないので"),
                 qPrintable(import.run.errText()));
    }

    // A damaged fare file is an error naming the file and line and the way on; --no-fares
    // does not read it.
    void damagedFareFileAndNoFares() {
        const TempFolder folder;
        const GtfsFeed feed =
            GtfsFeed().with("fare_rules.txt", "fare_rules,route_id\t,origin_id\nF1,R1,ZA\n");
        const Import refused = importFeed(folder, feed);
        QCOMPARE(refused.run.errText(),
                 folder.path("feed") +
                     "/fare_rules.txt: 見出しに fare_id の列がありません\n運賃の表を直すか、運賃"
                     "を 0 にして停留所名と放送だけ作るには --no-fares を付けてください\n");
        QCOMPARE(refused.run.exitCode, 1);
        const Import taken = importFeed(folder, feed, {"--no-fares"});
        QCOMPARE(taken.run.exitCode, 0);
        QCOMPARE(taken.written, QStringList({"1.csv", "1.hy3", "1tp.csv", "1tt.csv"}));
    }

    // --list numbers each pattern's tickets as the import would, with the stops' numbers for
    // --from and --to.
    void listShowsTicketsAndStops() {
        const TempFolder folder;
        QDir().mkpath(folder.path("feed"));
        const ToolRun run =
            runHy3Tool({"gtfs", zoneLine(5, 2).writeFolder(folder.path("feed")), "--list"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(lines(run.outText()).mid(0, 10),
                 QStringList({"路線 R1: 1 本線",
                              "  方向  行先  停留所  整理券  便数  始発      終着      便の例",
                              "  0     終点  5       2       1     停留所１  停留所５  T1",
                              "  便 T1 の停留所:", "    番号  整理券  停留所",
                              "    1     1       停留所１", "    2     1       停留所２",
                              "    3     2       停留所３", "    4     2       停留所４",
                              "    5     2       停留所５"}));
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::GtfsFaresTest)
#include "test_gtfs_fares.moc"
