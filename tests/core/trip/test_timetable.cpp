// Tests of the timetable reader: its rows, its problems named by line, its writer.
#include "core/trip/Timetable.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QTest>

namespace fareboard::test {

namespace {

using Kind = TimetableProblem::Kind;
using Problems = std::vector<TimetableProblem>;
using Times = std::vector<StopTime>;

const QByteArray kHeader = Timetable::kHeader.toUtf8() + '\n';

// Seconds from the midnight that begins the service day. Hours are not wrapped at 24, so at(25,
// 10) is 90600 and sorts after at(24, 50).
int at(int h, int m, int s = 0) {
    return h * 3600 + m * 60 + s;
}

TimetableProblem problem(Kind kind, int line, int field = 0, int count = 0, QString text = {},
                         QString expected = {}) {
    return {kind, line, field, count, std::move(text), std::move(expected)};
}

} // namespace

} // namespace fareboard::test

// The macro specialises a Qt template and has to stand at global scope, ahead of the first
// addColumn or QFETCH of the type; hence the namespace is closed here and opened again below.
Q_DECLARE_METATYPE(std::vector<fareboard::StopTime>)
Q_DECLARE_METATYPE(std::vector<fareboard::TimetableProblem>)
Q_DECLARE_METATYPE(std::vector<QString>)

namespace fareboard::test {

// Qt Test calls a slot ending in _data first, then runs the slot of the same name once for each
// row it added. The cases feed bytes to the parser and compare its whole result, so a problem too
// many fails just as one too few does.
class TimetableTest : public QObject {
    Q_OBJECT

private slots:
    // What a sound file gives: every stop's times, a stop without a time of its own spread
    // between its neighbours, one time standing for both.
    void readsTimes_data() {
        // Column names and types must be those QFETCH asks for in readsTimes(); a mismatch shows
        // only when the test runs.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Times>("times");
        QTest::newRow("header, LF") << kHeader + "駅前,07:00:00,07:00:30\n本町,07:03:00,07:03:00\n"
                                    << Times{{at(7, 0), at(7, 0, 30)}, {at(7, 3), at(7, 3)}};
        // replace() changes the array it is called on, so it works on a copy of the constant
        // header. The mark must be dropped before the header is recognised, or the header would be
        // taken for a stop.
        QTest::newRow("byte-order mark, CRLF, blank lines at the end")
            << "\xEF\xBB\xBF" + QByteArray(kHeader).replace("\n", "\r\n") +
                   "駅前,07:00:00,07:00:00\r\n本町,07:03:00,07:03:00\r\n\r\n\r\n"
            << Times{{at(7, 0), at(7, 0)}, {at(7, 3), at(7, 3)}};
        QTest::newRow("no header: the first line is a stop")
            << QByteArray("駅前,7:00:00,7:00:00\n本町,7:03:00,7:03:00\n")
            << Times{{at(7, 0), at(7, 0)}, {at(7, 3), at(7, 3)}};
        // The gap runs from A's departure to D's arrival: 07:01 to 07:10 is nine minutes over
        // three legs, three each, so B is at 07:04 and C at 07:07, arriving and departing at once.
        QTest::newRow("stops passed without times are spread evenly")
            << kHeader + "A,07:00:00,07:01:00\nB,,\nC,,\nD,07:10:00,07:11:00\n"
            << Times{{at(7, 0), at(7, 1)},
                     {at(7, 4), at(7, 4)},
                     {at(7, 7), at(7, 7)},
                     {at(7, 10), at(7, 11)}};
        QTest::newRow("one time stands for both")
            << kHeader + "A,,07:00:00\nB,07:05:00,\n"
            << Times{{at(7, 0), at(7, 0)}, {at(7, 5), at(7, 5)}};
        QTest::newRow("past midnight") << kHeader + "A,24:50:00,24:50:00\nB,25:10:00,25:10:00\n"
                                       << Times{{at(24, 50), at(24, 50)}, {at(25, 10), at(25, 10)}};
        // A doubled quote inside quotes is one quote, and the comma there does not split the
        // field. The spaces around the arrival are ignored.
        QTest::newRow("a quoted name with a comma and a quote")
            << kHeader + "\"駅前,\"\"北口\"\"\", 07:00:00 ,07:00:00\nB,07:05:00,07:05:00\n"
            << Times{{at(7, 0), at(7, 0)}, {at(7, 5), at(7, 5)}};
    }
    void readsTimes() {
        QFETCH(QByteArray, bytes);
        QFETCH(Times, times);
        const Timetable table = Timetable::parse(bytes);
        QVERIFY2(table.isSound(), qPrintable(table.describeAll("t").join('\n')));
        QCOMPARE(table.times(), times);
    }

    // A faulty line is named with what is wrong with it; the timetable then gives no times.
    void namesFaultyLines_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Problems>("problems");
        // The number of fields found goes into count. Reading goes on after a faulty line, so both
        // are reported.
        QTest::newRow("two fields, four fields")
            << kHeader + "A,07:00:00\nB,07:00:00,07:00:00,x\nC,07:01:00,07:01:00\n"
            << Problems{problem(Kind::WrongFieldCount, 2, 0, 2),
                        problem(Kind::WrongFieldCount, 3, 0, 4)};
        // "7:00" fails for its missing seconds, not its single-digit hour, which is accepted
        // elsewhere. Minute 61 and hour 100 are out of range, though hours past 24 are taken.
        QTest::newRow("no times")
            << kHeader + "A,7:00,07:00:00\nB,07:01:00,07:61:00\nC,07:02:00,100:00:00\n"
            << Problems{problem(Kind::BadTime, 2, 2, 0, "7:00"),
                        problem(Kind::BadTime, 3, 3, 0, "07:61:00"),
                        problem(Kind::BadTime, 4, 3, 0, "100:00:00")};
        QTest::newRow("departs before it arrives")
            << kHeader + "A,07:00:00,07:00:00\nB,07:05:00,07:04:59\n"
            << Problems{problem(Kind::DepartsBeforeArrival, 3, 3)};
        QTest::newRow("times going backwards")
            << kHeader + "A,07:00:00,07:02:00\nB,07:01:00,07:03:00\nC,,\nD,07:02:00,07:02:00\n"
            << Problems{problem(Kind::EarlierThanBefore, 3), problem(Kind::EarlierThanBefore, 5)};
        // A stop at either end has a neighbour on one side only, so there is nothing to spread its
        // time between.
        QTest::newRow("the ends without times")
            << kHeader + "A,,\nB,07:00:00,07:00:00\nC,,\n"
            << Problems{problem(Kind::NoTimeAtEnd, 2), problem(Kind::NoTimeAtEnd, 4)};
        // A quote ends with its line. A's swallows the commas and leaves one field, reported as a
        // wrong count; B's opens in the third field, so the count is right and the quote itself is
        // named. C is still read as a line of its own.
        QTest::newRow("unclosed quotes")
            << kHeader + "\"A,07:00:00,07:00:00\nB,07:01:00,\"07:01:00\nC,07:02:00,07:02:00\n"
            << Problems{problem(Kind::WrongFieldCount, 2, 0, 1), problem(Kind::UnclosedQuote, 3)};
        // 0x82 cannot begin a UTF-8 character. The fault is pinned to its line, and the sound line
        // after it adds none.
        QTest::newRow("not UTF-8") << kHeader + "\x82\xA0,07:00:00,07:00:00\nB,07:01:00,07:01:00\n"
                                   << Problems{problem(Kind::NotUtf8, 2)};
        QTest::newRow("empty") << QByteArray() << Problems{problem(Kind::NoRows, 0)};
        QTest::newRow("the header alone") << kHeader << Problems{problem(Kind::NoRows, 0)};
        QByteArray many = kHeader;
        // The <= makes one row more than the limit. Equal times are allowed, so the row count is
        // the sole problem.
        for (int i = 0; i <= Timetable::kMaxRows; ++i) {
            many += "A,07:00:00,07:00:00\n";
        }
        QTest::newRow("more stops than a route holds")
            << many << Problems{problem(Kind::TooManyRows, 0, 0, Timetable::kMaxRows + 1)};
    }
    void namesFaultyLines() {
        QFETCH(QByteArray, bytes);
        QFETCH(Problems, problems);
        const Timetable table = Timetable::parse(bytes);
        QCOMPARE(table.problems(), problems);
        QVERIFY(!table.isSound());
        QCOMPARE(table.times(), Times());
    }

    // A timetable of another route: other stop counts, other names; an empty name is no name.
    void isCheckedAgainstItsRoute_data() {
        QTest::addColumn<std::vector<QString>>("route");
        QTest::addColumn<Problems>("problems");
        const QByteArray bytes = kHeader + "駅前,07:00:00,07:00:00\n,07:02:00,07:02:00\n";
        QTest::newRow("its route") << std::vector<QString>{"駅前", "本町"} << Problems();
        // The file's own count, 2, is in count; the route's goes as text into expected.
        QTest::newRow("more stops") << std::vector<QString>{"駅前", "本町", "車庫"}
                                    << Problems{problem(Kind::RowCountDiffers, 0, 0, 2, {}, "3")};
        QTest::newRow("another name")
            << std::vector<QString>{"駅前北口", "本町"}
            << Problems{problem(Kind::NameDiffers, 2, 1, 0, "駅前", "駅前北口")};
    }
    void isCheckedAgainstItsRoute() {
        QFETCH(std::vector<QString>, route);
        QFETCH(Problems, problems);
        // Not const: matchRoute() adds what it finds to the table's own problems, which is why
        // isSound() can change after parsing.
        Timetable table =
            Timetable::parse(kHeader + "駅前,07:00:00,07:00:00\n,07:02:00,07:02:00\n");
        QCOMPARE(table.matchRoute(route), problems.empty());
        QCOMPARE(table.problems(), problems);
        QCOMPARE(table.isSound(), problems.empty());
    }

    // What the user reads: the file, the line, what is wrong.
    void describesProblems() {
        Timetable table =
            Timetable::parse(kHeader + "駅前,7:00,07:00:00\n本町,07:05:00,07:05:00\n");
        // The row with the bad time still counts as a stop, so the message says 2 against 3. The
        // route's problem follows those from parsing.
        QVERIFY(!table.matchRoute({"駅前", "本町", "車庫"}));
        QCOMPARE(table.describeAll("12tt.csv"),
                 QStringList({"12tt.csv: 2 行目: 到着「7:00」は時刻ではありません（HH:MM:SS で書"
                              "いてください）",
                              "12tt.csv: 停留所が 2 ありますが、運賃データは 3 停留所です"}));
        QByteArray faulty = kHeader;
        // Each row gives one problem, five beyond what is listed; the closing line counts just
        // those left out.
        for (int i = 0; i < Timetable::kMaxProblems + 5; ++i) {
            faulty += "A,x,07:00:00\n";
        }
        const QStringList lines = Timetable::parse(faulty).describeAll("t");
        QCOMPARE(lines.size(), Timetable::kMaxProblems + 1);
        QCOMPARE(lines.back(), "t: ほかに 5 か所あります");
    }

    // What the tool writes is read back as it was written, names quoted where they must be.
    void writesWhatItReads() {
        const std::vector<TimetableRow> rows{{"駅前,北口", at(7, 0), at(7, 0, 30)},
                                             {"本町", std::nullopt, std::nullopt},
                                             {"\"車庫\"", at(25, 1, 2), std::nullopt}};
        const QByteArray bytes = Timetable::write(rows);
        QCOMPARE(bytes, kHeader + "\"駅前,北口\",07:00:00,07:00:30\n本町,,\n"
                                  "\"\"\"車庫\"\"\",25:01:02,\n");
        const Timetable table = Timetable::parse(bytes);
        QVERIFY(table.isSound());
        // rows() keeps an absent time absent, where times() would fill it in, so it is rows() that
        // shows the round trip.
        QCOMPARE(table.rows(), rows);
    }

    // A file that cannot be read, or is far larger than any route's, is refused unread.
    void refusesFilesItCannotRead() {
        TempFolder folder;
        QCOMPARE(Timetable::read(folder.path("none.csv")).error()->number(),
                 ErrorNumber::FileNotFound);
        // One byte over the limit. The check is on error(), which tells a file refused as a whole
        // from one read and found faulty.
        folder.write("big.csv", QByteArray(Timetable::kMaxBytes + 1, ' '));
        const Timetable big = Timetable::read(folder.path("big.csv"));
        QVERIFY(big.error());
        QVERIFY(!big.isSound());
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::TimetableTest)

#include "test_timetable.moc"
