// Tests of the fare CSV: read, written, and what it refuses.
#include "FareCsv.h"
#include "core/platform/ShiftJis.h"
#include "support/TestMain.h"

#include <QTest>

namespace fareboard::test {

using hy3::FareCsv;

namespace {

// Names three of the 150 fare columns. A short header is accepted, and columns a line does not
// give are read as 0.
const QString kHeader = QStringLiteral("停名,整理券番号,1,2,3\n");

// A stop with these leading values; every other column 0.
FareRow stop(const QString& name, int16_t ticket, std::initializer_list<int16_t> columns) {
    // std::copy() checks no bounds, so columns must not hold more values than row.Cols has.
    FareRow row;
    row.StopName = name;
    row.TicketNo = ticket;
    std::copy(columns.begin(), columns.end(), row.Cols.begin());
    return row;
}

QByteArray utf8(const QString& text) {
    return text.toUtf8();
}

} // namespace

class FareCsvTest : public QObject {
    Q_OBJECT

private slots:
    void readsStops_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<std::vector<FareRow>>("rows");
        const QString body = kHeader + "駅前,1,170\n市役所前,2,190,170\n";
        const std::vector<FareRow> two{stop("駅前", 1, {170}), stop("市役所前", 2, {190, 170})};
        QTest::newRow("UTF-8") << utf8(body) << two;
        QTest::newRow("UTF-8 with BOM") << "\xEF\xBB\xBF" + utf8(body) << two;
        // read() is told no encoding and has to recognise CP932 from the bytes. The result of
        // encode() is dereferenced unchecked, so a row added here must hold only characters CP932
        // has.
        QTest::newRow("CP932") << *sjis::encode(body) << two;
        QTest::newRow("CRLF") << utf8(QString(body).replace("\n", "\r\n")) << two;
        QTest::newRow("blank lines and a line of commas at the end")
            << utf8(body + "\n,,,\r\n\n") << two;
        // An empty field or one of blanks reads as 0, blanks around a number are dropped and a
        // plus sign is taken, so +190 is 190.
        QTest::newRow("empty numbers and blanks around numbers")
            << utf8(kHeader + "駅前,,170, ,\n市役所前, 2 ,+190,170\n")
            << std::vector<FareRow>{stop("駅前", 0, {170}), stop("市役所前", 2, {190, 170})};
        QTest::newRow("quoted name with comma, quote and line end")
            << utf8(kHeader + "\"本町,\"\"北\"\"\n口\",3,-1\n")
            << std::vector<FareRow>{stop("本町,\"北\"\n口", 3, {-1})};
        QTest::newRow("half-width kana and a name kept as written")
            << utf8(kHeader + " ﾊﾞｽﾀｰﾐﾅﾙ ,1\n") << std::vector<FareRow>{stop(" ﾊﾞｽﾀｰﾐﾅﾙ ", 1, {})};
        QTest::newRow("CP932 with NEC and IBM extensions")
            << *sjis::encode(kHeader + "①髙～,1\n") << std::vector<FareRow>{stop("①髙～", 1, {})};
        // The first line is taken as the header whatever it holds, so 駅前 is lost and one stop is
        // left. The last line needs no line end.
        QTest::newRow("no header line after it")
            << utf8("駅前,1,170\n市役所前,2,190,170")
            << std::vector<FareRow>{stop("市役所前", 2, {190, 170})};
    }
    void readsStops() {
        QFETCH(QByteArray, bytes);
        QFETCH(std::vector<FareRow>, rows);
        // read() reports faults in `problems` next to the rows, so that list is checked first and
        // its text printed when it is not empty.
        const FareCsv csv = FareCsv::read(bytes, "t.csv");
        QVERIFY2(csv.problems.isEmpty(), qPrintable(csv.problems.join(u'\n')));
        QCOMPARE(csv.rows, rows);
    }

    void acceptsTheLimits() {
        QString text = kHeader;
        QString columns;
        for (int c = 1; c <= kFareColumns; ++c) {
            // Column 1 gets -32768 and column 150 gets 32767, the two ends of int16_t, which the
            // checks of Cols[0] and Cols[149] look for.
            columns += c % 2 == 0 ? QStringLiteral(",32767") : QStringLiteral(",-32768");
        }
        // あ takes two bytes in CP932 and the half-width ｱ one, so the name comes to 2 × 32767 + 1
        // = 65535 bytes, the largest length 16 bits can hold.
        text += QString("あ").repeated(32767) + "ｱ" + ",-32768" + columns + '\n'; // 65535 bytes
        // Row 1 is the long one above, so r starts at 2 and the table ends with exactly kFareRows
        // rows; index 300 is then stop 301.
        for (int r = 2; r <= kFareRows; ++r) {
            text += QStringLiteral("停留所%1,%1\n").arg(r);
        }
        const FareCsv csv = FareCsv::read(text.toUtf8(), "t.csv");
        QVERIFY2(csv.problems.isEmpty(), qPrintable(csv.problems.join(u'\n')));
        QCOMPARE(csv.rows.size(), size_t{kFareRows});
        QCOMPARE(sjis::encode(csv.rows[0].StopName)->size(), 65535);
        QCOMPARE(csv.rows[0].Cols[0], int16_t{-32768});
        QCOMPARE(csv.rows[0].Cols[149], int16_t{32767});
        QCOMPARE(csv.rows[300].StopName, QStringLiteral("停留所301"));
    }

    void writesEveryColumnAndQuotesOnlyWhereNeeded() {
        const std::vector<FareRow> rows{stop("a,b", -2, {170, -32768}), stop("say \"x\"", 0, {}),
                                        stop("two\nlines", 1, {}), stop(" 駅前 ", 1, {})};
        // The text is split at LF, not at records, so the name with a line end takes lines[3] and
        // lines[4] and the row after it moves to lines[5].
        const QStringList lines = QString::fromUtf8(FareCsv::write(rows)).split(u'\n');
        QCOMPARE(lines.size(), 1 + 4 + 1 + 1); // one name holds a line end; a final LF
        QVERIFY(lines[0].startsWith(QStringLiteral("停名,整理券番号,1,2,3,")));
        QVERIFY(lines[0].endsWith(QStringLiteral(",149,150")));
        // 151 commas separate 152 columns: the name, the ticket number and 150 fares.
        QCOMPARE(lines[0].count(u','), 151);
        QVERIFY(lines[1].startsWith(QStringLiteral("\"a,b\",-2,170,-32768,0,")));
        QCOMPARE(lines[1].count(u','), 152); // one inside the quotes
        QVERIFY(lines[2].startsWith(QStringLiteral("\"say \"\"x\"\"\",0,0,")));
        QCOMPARE(lines[3], QStringLiteral("\"two"));
        QVERIFY(lines[4].startsWith(QStringLiteral("lines\",1,0,")));
        // Blanks at the ends of a name are written without quotes, and readsStops() expects them
        // to be kept on reading, so the name survives the round trip.
        QVERIFY(lines[5].startsWith(QStringLiteral(" 駅前 ,1,0,")));
        QCOMPARE(lines[6], QString());
        QVERIFY(!FareCsv::write(rows).startsWith("\xEF\xBB\xBF"));
        QVERIFY(!FareCsv::write(rows).contains('\r'));
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::FareCsvTest)

#include "test_fare_csv.moc"
