// Tests of BroadcastFile: rows, problems and bounds of broadcast data files.
#include "core/broadcast/BroadcastFile.h"
#include "core/platform/ShiftJis.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QTest>

namespace fareboard::test {

namespace {

using Kind = BroadcastProblem::Kind;

// Feeds CP932 bytes to BroadcastFile and checks the rows, the problems and the error it gives
// back. Most cases are table rows: a _data method lists input and expected result, and the method
// of the same name runs once for each. cp932 turns readable text into file bytes and needs text
// that CP932 can hold, since it takes the encoder's result without a check; row builds an expected
// row. Other cases call parse on generated bytes, or read on files in a temporary folder, to test
// the cap on kept problems, the size limit and the errors for unreadable paths.
QByteArray cp932(const QString& text) {
    return *sjis::encode(text);
}

BroadcastRow row(const QString& text, int16_t link, int16_t sound) {
    return {text, link, sound};
}

} // namespace

class BroadcastFileTest : public QObject {
    Q_OBJECT

private slots:
    void readsRows_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<std::vector<BroadcastRow>>("rows");
        using Rows = std::vector<BroadcastRow>;
        // The comma in the text is the full-width "、", which separates nothing; the ASCII comma
        // splits fields.
        QTest::newRow("CRLF, quoted text")
            << cp932("\"次は、市役所前です。\",1,0\r\n\"終点です。\",0,3\r\n")
            << Rows{row("次は、市役所前です。", 1, 0), row("終点です。", 0, 3)};
        QTest::newRow("LF, plain text")
            << cp932("次は、本町です。,1,2\n") << Rows{row("次は、本町です。", 1, 2)};
        QTest::newRow("no line end at the end")
            << cp932("あ,1,0\r\nい,0,1") << Rows{row("あ", 1, 0), row("い", 0, 1)};
        // Lines that are blank up to the end of the file add neither a row nor a problem. The same
        // blank line between two rows is a fault, as the faulty cases show.
        QTest::newRow("blank lines at the end are no rows")
            << cp932("あ,1,0\r\n\r\n\r\n") << Rows{row("あ", 1, 0)};
        QTest::newRow("comma inside quotes")
            << cp932("\"a, b\",0,0\r\n") << Rows{row("a, b", 0, 0)};
        // Inside quotes a doubled quote stands for one: the field 「""」 reads as 「"」.
        QTest::newRow("doubled quote inside quotes")
            << cp932("\"「\"\"」\",0,0\r\n") << Rows{row("「\"」", 0, 0)};
        // Spaces and tabs are skipped before a field, even before its opening quote. Blanks
        // between a closing quote and the comma do not count as text after the quote, and the
        // number field " 1 " reads 1.
        QTest::newRow("leading blanks of every field")
            << cp932("  \"あ\" ,\t 1 ,  -2\r\n   い,3,4\r\n")
            << Rows{row("あ", 1, -2), row("い", 3, 4)};
        QTest::newRow("empty numbers read 0") << cp932("あ,,\r\n") << Rows{row("あ", 0, 0)};
        QTest::newRow("quoted numbers") << cp932("あ,\"1\",\"2\"\r\n") << Rows{row("あ", 1, 2)};
        // Both ends of int16_t are still valid values; one step beyond either is in the "out of
        // range" case.
        QTest::newRow("16-bit limits")
            << cp932("あ,-32768,32767\r\n") << Rows{row("あ", -32768, 32767)};
        QTest::newRow("half-width kana and signs")
            << cp932("ﾊﾞｽﾀｰﾐﾅﾙ（北口）～,+1,-0\r\n") << Rows{row("ﾊﾞｽﾀｰﾐﾅﾙ（北口）～", 1, 0)};
        // An empty first field is a valid text as long as its line has three fields, so this line
        // is a row where a blank line at the end is not.
        QTest::newRow("empty text") << cp932(",1,1\r\n") << Rows{row("", 1, 1)};
        QTest::newRow("empty file") << QByteArray() << Rows{};
    }
    void readsRows() {
        QFETCH(QByteArray, bytes);
        QFETCH(std::vector<BroadcastRow>, rows);
        const BroadcastFile file = BroadcastFile::parse(bytes);
        QVERIFY(file.problems().empty());
        QVERIFY(file.isSound());
        // Compares the whole list, so order and number of rows count as well as their content.
        QCOMPARE(file.rows(), rows);
    }

    void reportsFaultyLines_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<std::vector<BroadcastProblem>>("problems");
        QTest::addColumn<std::vector<BroadcastRow>>("rows");
        using Problems = std::vector<BroadcastProblem>;
        using Rows = std::vector<BroadcastRow>;
        // A problem holds the line counted from 1, the field counted from 1 or 0 for the whole
        // line, the kind, and the number of fields found, which stays 0 for other kinds. The line
        // still yields a row, with 0 for the missing number.
        QTest::newRow("two fields")
            << cp932("あ,1\r\n") << Problems{{1, 0, Kind::WrongFieldCount, 2}}
            << Rows{row("あ", 1, 0)};
        QTest::newRow("four fields")
            << cp932("ok,0,0\r\nあ,1,2,3\r\n") << Problems{{2, 0, Kind::WrongFieldCount, 4}}
            << Rows{row("ok", 0, 0), row("あ", 1, 2)};
        // The split gives 次は、本町 / 北口です / 1 / 0. The second piece lands in the link field and reads
        // 0, and the 1 moves to the sound field. Only the field count is reported, not a second
        // problem for the piece that is no integer.
        QTest::newRow("unquoted comma")
            << cp932("次は、本町,北口です,1,0\r\n") << Problems{{1, 0, Kind::WrongFieldCount, 4}}
            << Rows{row("次は、本町", 0, 1)};
        // Gives an empty row besides the problem, so the rows after it keep their positions: い
        // stays the third row, as it is on the third line.
        QTest::newRow("blank line between rows")
            << cp932("あ,1,0\r\n\r\nい,0,0\r\n") << Problems{{2, 0, Kind::WrongFieldCount, 1}}
            << Rows{row("あ", 1, 0), row("", 0, 0), row("い", 0, 0)};
        QTest::newRow("out of range")
            << cp932("あ,32768,-32769\r\n")
            << Problems{{1, 2, Kind::OutOfRange, 0}, {1, 3, Kind::OutOfRange, 0}}
            << Rows{row("あ", 0, 0)};
        // Too many digits for even a 64-bit integer, yet still reported as out of range and not as
        // something other than an integer.
        QTest::newRow("far out of range")
            << cp932("あ,0,99999999999999999999999\r\n") << Problems{{1, 3, Kind::OutOfRange, 0}}
            << Rows{row("あ", 0, 0)};
        // A fraction, a letter, a sign without digits and a full-width digit are all refused. Each
        // bad field gets its own problem, ordered by line and then by field.
        QTest::newRow("not integers") << cp932("あ,1.5,x\r\nい,-,１\r\n")
                                      << Problems{{1, 2, Kind::NotAnInteger, 0},
                                                  {1, 3, Kind::NotAnInteger, 0},
                                                  {2, 2, Kind::NotAnInteger, 0},
                                                  {2, 3, Kind::NotAnInteger, 0}}
                                      << Rows{row("あ", 0, 0), row("い", 0, 0)};
        QTest::newRow("unclosed quote stays on its line")
            << cp932("\"あ,1,0\r\nい,1,0\r\n")
            << Problems{{1, 1, Kind::UnclosedQuote, 0}, {1, 0, Kind::WrongFieldCount, 1}}
            << Rows{row("あ,1,0", 0, 0), row("い", 1, 0)};
        // 0x7F cannot follow the lead byte 0x81 in CP932. The pair is appended as raw bytes
        // because the encoder would not produce it. It decodes to U+FFFD followed by 0x7F, and the
        // row's numbers are still read.
        QTest::newRow("bytes that are not CP932") << cp932("あ,0,0\r\n") + "\x81\x7F,1,0\r\n"
                                                  << Problems{{2, 1, Kind::NotCp932, 0}}
                                                  << Rows{row("あ", 0, 0), row("\uFFFD\x7F", 1, 0)};
        QTest::newRow("quote fault beyond the third field is the count's")
            << cp932("あ,1,0,\"x\r\nい,1,0,\"x\"y\r\n")
            << Problems{{1, 0, Kind::WrongFieldCount, 4}, {2, 0, Kind::WrongFieldCount, 4}}
            << Rows{row("あ", 1, 0), row("い", 1, 0)};
        // The text behind the closing quote is dropped and the numbers after it still read.
        QTest::newRow("text after the closing quote")
            << cp932("\"あ\"い,1,0\r\n") << Problems{{1, 1, Kind::TextAfterQuote, 0}}
            << Rows{row("あ", 1, 0)};
    }
    void reportsFaultyLines() {
        QFETCH(QByteArray, bytes);
        QFETCH(std::vector<BroadcastProblem>, problems);
        QFETCH(std::vector<BroadcastRow>, rows);
        const BroadcastFile file = BroadcastFile::parse(bytes);
        // One problem is enough to make a file unsound, although its rows stay available.
        QVERIFY(!file.isSound());
        QCOMPARE(file.problems(), problems);
        QCOMPARE(file.problemCount(), static_cast<int>(problems.size()));
        QCOMPARE(file.rows(), rows);
    }

    void keepsTheFirstProblemsOfAFlood() {
        // Each line "x" has one field and so causes exactly one problem. 5000 lines therefore give
        // 5000 rows and a count of 5000, while the kept list stops at kMaxProblems, whose last
        // entry lies on the line of that same number.
        const BroadcastFile file = BroadcastFile::parse(QByteArray("x\r\n").repeated(5000));
        QCOMPARE(file.rows().size(), size_t{5000});
        QCOMPARE(file.problemCount(), 5000);
        QCOMPARE(file.problems().size(), size_t{BroadcastFile::kMaxProblems});
        QCOMPARE(file.problems().back().line, BroadcastFile::kMaxProblems);
    }

    void refusesAFileOverTheLimitUnread() {
        TempFolder folder;
        // Each line is 7 bytes with its CR LF, so one line more than fits whole is sure to pass
        // the limit. With a limit of 100 it would be 15 lines, or 105 bytes.
        QByteArray big = QByteArray("a,1,0\r\n").repeated(BroadcastFile::kMaxBytes / 7 + 1);
        const QString path = folder.write("1tp.csv", big);
        // Reading from disk and parsing bytes in memory must both apply the limit, with the same
        // error and no rows.
        for (const BroadcastFile& file : {BroadcastFile::read(path), BroadcastFile::parse(big)}) {
            QVERIFY(file.error());
            QCOMPARE(file.error()->number(), ErrorNumber::OutOfMemory);
            QVERIFY(file.rows().empty());
        }
        // Whole lines, the first one's text longer by what is left to the limit.
        big.truncate(BroadcastFile::kMaxBytes - BroadcastFile::kMaxBytes % 7);
        // With a limit of 100, 98 bytes or 14 lines remain, and two more letters in the first text
        // bring the size to exactly 100.
        big.prepend(QByteArray(BroadcastFile::kMaxBytes % 7, 'a'));
        QCOMPARE(big.size(), BroadcastFile::kMaxBytes);
        const QString atLimitPath = folder.write("2tp.csv", big);
        for (const BroadcastFile& atLimit :
             {BroadcastFile::read(atLimitPath), BroadcastFile::parse(big)}) {
            QVERIFY(atLimit.isSound());
            // The division drops the added letters again: 100 / 7 is 14, the number of lines.
            QCOMPARE(atLimit.rows().size(), size_t(big.size() / 7));
        }
    }

    void namesWhyAFileCannotBeRead_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<ErrorNumber>("number");
        // The folder is missing too, and that also counts as a file not found.
        QTest::newRow("missing") << "none/tp.csv" << ErrorNumber::FileNotFound;
        QTest::newRow("a folder") << "dir" << ErrorNumber::PathFileAccessError;
    }
    void namesWhyAFileCannotBeRead() {
        QFETCH(QString, name);
        QFETCH(ErrorNumber, number);
        TempFolder folder;
        // Made for both rows, though only "a folder" opens it; path("") is the temporary folder
        // itself.
        QDir(folder.path("")).mkdir("dir");
        const BroadcastFile file = BroadcastFile::read(folder.path(name));
        QVERIFY(file.error());
        QCOMPARE(file.error()->number(), number);
        // A file that could not be read is not sound either, so isSound covers errors as well as
        // problems.
        QVERIFY(!file.isSound());
    }

    void readsAFileFromDisk() {
        TempFolder folder;
        const QString path = folder.write("12tp.csv", cp932("\"次は、県立病院です。\",1,2\r\n"));
        const BroadcastFile file = BroadcastFile::read(path);
        QVERIFY(file.isSound());
        QCOMPARE(file.rows(), std::vector<BroadcastRow>{row("次は、県立病院です。", 1, 2)});
    }
};

} // namespace fareboard::test

// The test class has Q_OBJECT inside a .cpp file, so its moc output must be included at the end,
// after the class is defined.
FAREBOARD_TEST_MAIN(fareboard::test::BroadcastFileTest)

#include "test_broadcast_file.moc"
