// Tests of hy3tool's encode, decode and check, in process and as the real program.
#include "ToolRunner.h"
#include "core/speech/ReadingsList.h"

#include "FareCsv.h"
#include "core/platform/ShiftJis.h"
#include "support/FareFileBuilder.h"
#include "support/FileSizeLimit.h"
#include "support/ReadOnlyFolder.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// The table of failedStandardOutputIsAnError holds ToolOutput values, so the type must be known to
// Qt's meta-type system. The macro specialises a Qt template, so it stands at global scope,
// outside the namespace below.
Q_DECLARE_METATYPE(fareboard::test::ToolOutput)

namespace fareboard::test {

namespace {

const QByteArray kHeader = QByteArrayLiteral("停名,整理券番号,1,2,3\n");
const QString kUsageStart = QStringLiteral("使い方:");

QByteArray manyStops(int count) {
    QByteArray csv = kHeader;
    for (int r = 1; r <= count; ++r) {
        csv += QStringLiteral("停留所%1,%1,170\n").arg(r).toUtf8();
    }
    return csv;
}

// Keeps the ticket number and the 150 fares of the builder's numbered stop and changes just the
// name. Ticket 3 gives the fares 301, 302 and so on, which decodeWritesTheCsv relies on.
FareRow namedStop(const QString& name, int16_t ticket = 1) {
    FareRow row = FareFileBuilder::numberedStop(ticket);
    row.StopName = name;
    return row;
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name with _data sets up. The
// tests that need files make a TempFolder of their own and pass it as the tool's folder, so
// messages carry bare names such as r.csv. The exit codes expected throughout are 0 for done, even
// with warnings, 1 for input or output that fails, and 2 for a wrong command line.
class Hy3ToolTest : public QObject {
    Q_OBJECT

private slots:
    void encodeWritesTheFareFile() {
        TempFolder folder;
        // The second name has a comma inside quotes, which must stay part of the name and not
        // start a new column. The first row gives one fare and the second two, so the rows also
        // differ in length.
        folder.write("r.csv", kHeader + "駅前,1,170\n\"市役所,前\",2,190,170\n");
        const ToolRun run = runHy3Tool({"encode", "r.csv", "r.hy3"}, folder.path(""));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.outText(), QStringLiteral("r.hy3 を書きました（停留所 2）\n"));
        FareRow first = namedStop("駅前");
        // The numbered stop comes with 150 fares of its own. They are cleared because the columns
        // a row leaves out are expected as 0 in the file.
        first.Cols.fill(0);
        first.Cols[0] = 170;
        FareRow second = namedStop("市役所,前", 2);
        second.Cols.fill(0);
        second.Cols[0] = 190;
        second.Cols[1] = 170;
        // Compares every byte, so the row count, the name lengths and the unused columns are
        // checked along with the values given above.
        QCOMPARE(readAll(folder.path("r.hy3")), FareFileBuilder().stop(first).stop(second).bytes());
    }

    // Each row pairs a table with the exact lines expected on standard error. Lines count from 1
    // with the heading included, and columns go by spreadsheet letters: A is the name, B the
    // ticket number, and data column n is column n + 2.
    void encodeRefusesBadInput_data() {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QStringList>("problems");
        QTest::newRow("fare not an integer")
            << kHeader + "駅前,1,170\n市役所前,2,1.5\n"
            << QStringList{"t.csv 3行目 C列（データ列 1）: 整数ではありません「1.5」"};
        QTest::newRow("ticket number not an integer")
            << kHeader + "駅前,一\n"
            << QStringList{"t.csv 2行目 B列（整理券番号）: 整数ではありません「一」"};
        // Fares and ticket numbers are signed 16-bit values, -32768 to 32767. This row and the
        // next one step just outside each end; roundTripsExactly covers the ends themselves.
        QTest::newRow("above 16 bits")
            << kHeader + "駅前,1,170,32768\n"
            << QStringList{
                   "t.csv 2行目 D列（データ列 2）: -32768～32767 の範囲にありません「32768」"};
        QTest::newRow("below 16 bits")
            << kHeader + "駅前,-32769\n"
            << QStringList{
                   "t.csv 2行目 B列（整理券番号）: -32768～32767 の範囲にありません「-32769」"};
        // 150 zeros fill the permitted data columns and the 5 is the 151st. With A and B in front
        // it is column 153, which is EW: 5 * 26 + 23.
        QTest::newRow("151 data columns")
            << kHeader + "駅前,1" + QByteArray(",0").repeated(150) + ",5\n"
            << QStringList{
                   "t.csv 2行目 EW列（データ列 151）: 列が多すぎます（データ列は 150 まで）"};
        QTest::newRow("name CP932 cannot hold")
            << kHeader + "駅前😀,1\n"
            << QStringList{
                   "t.csv 2行目 A列（停名）: Shift_JIS（CP932）で書けない文字があります「😀」"};
        // あ takes two bytes in Shift_JIS, so 32768 of them make 65536 bytes, one more than the
        // length field of a name can say.
        QTest::newRow("name of 65536 bytes")
            << kHeader + QString("あ").repeated(32768).toUtf8() + ",1\n"
            << QStringList{
                   "t.csv 2行目 A列（停名）: 長すぎます（Shift_JIS で 65536 バイト、65535 まで）"};
        QTest::newRow("302 stops")
            << manyStops(302) << QStringList{"t.csv 303行目: 停留所が多すぎます（301 まで）"};
        QTest::newRow("unclosed quote")
            << kHeader + "駅前,1\n\"市役所,2\n"
            << QStringList{"t.csv 3行目 A列（停名）: 引用符 \" が閉じていません"};
        QTest::newRow("text after a closing quote")
            << kHeader + "駅前,\"1\"2\n"
            << QStringList{"t.csv 2行目 B列（整理券番号）: 閉じた引用符 \" の後に文字があります"};
        QTest::newRow("blank line between stops")
            << kHeader + "駅前,1\n\n市役所前,2\n"
            << QStringList{"t.csv 3行目: 空の行があります（停留所の行の間に空行は置けません）"};
        QTest::newRow("neither UTF-8 nor CP932")
            << *sjis::encode(QString::fromUtf8(kHeader + "駅前,1\n")) + "\x81\x7F,2\n"
            << QStringList{"t.csv 3行目 A列（停名）: UTF-8 でも Shift_JIS でもない文字があります"};
        // The four lines alternate between the encodings, and the message lists the lines of both,
        // so the user can find the ones pasted in from elsewhere.
        QTest::newRow("lines in UTF-8 and in Shift_JIS")
            << kHeader + *sjis::encode("駅前,1\n") + "市役所前,2\r\n" + *sjis::encode("本町,3\n")
            << QStringList{"t.csv: UTF-8 の行と Shift_JIS の行が混ざっています（UTF-8: 1・3行目、"
                           "Shift_JIS: 2・4行目）。どちらか一つの文字コードで保存し直してください"};
        // Twelve Shift_JIS lines, 2 to 13, are more than the message lists: it names the first
        // ten, 2 to 11, and counts the other two.
        QTest::newRow("many Shift_JIS lines after a UTF-8 header")
            << kHeader + sjis::encode("駅前,1\n")->repeated(12)
            << QStringList{"t.csv: UTF-8 の行と Shift_JIS の行が混ざっています（UTF-8: 1行目、"
                           "Shift_JIS: 2・3・4・5・6・7・8・9・10・11行目ほか 2 行）。どちらか一つ"
                           "の文字コードで保存し直してください"};
        QTest::newRow("header only")
            << kHeader << QStringList{"t.csv: 停留所の行がありません（1 行目は見出しです）"};
        QTest::newRow("empty file")
            << QByteArray() << QStringList{"t.csv: 停留所の行がありません（1 行目は見出しです）"};
        // Reading goes on after the first fault, so that a user can mend a table in one pass.
        QTest::newRow("every problem named")
            << kHeader + "駅前,x\n市役所前,2,y\n"
            << QStringList{"t.csv 2行目 B列（整理券番号）: 整数ではありません「x」",
                           "t.csv 3行目 C列（データ列 1）: 整数ではありません「y」"};
        QByteArray manyBad = kHeader;
        for (int r = 1; r <= 50; ++r) {
            manyBad += "駅,x\n";
        }
        QStringList first20;
        for (int line = 2; line <= 21; ++line) {
            first20 << QStringLiteral("t.csv %1行目 B列（整理券番号）: 整数ではありません「x」")
                           .arg(line);
        }
        QTest::newRow("a flood of problems is cut short")
            << manyBad << first20 + QStringList{"t.csv: ほかに 30 件の問題があります"};
    }
    void encodeRefusesBadInput() {
        QFETCH(QByteArray, csv);
        QFETCH(QStringList, problems);
        TempFolder folder;
        folder.write("t.csv", csv);
        // The tool ends each problem with a line break, the last one included, so one is added
        // after the join.
        const QString expected = problems.join(u'\n') + u'\n';

        ToolRun run = runHy3Tool({"encode", "t.csv", "new.hy3"}, folder.path(""));
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.errText(), expected);
        QCOMPARE(run.out, QByteArray());
        QVERIFY(!QFile::exists(folder.path("new.hy3")));

        // The second run has a file at the output path already. A refused table must leave it as
        // it was, so the output may not be opened for writing before the whole table has been
        // accepted.
        folder.write("old.hy3", "previous contents");
        run = runHy3Tool({"encode", "t.csv", "old.hy3"}, folder.path(""));
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(readAll(folder.path("old.hy3")), QByteArray("previous contents"));
    }

    // cause selects how the test body prepares the output path, and reason is the text expected
    // after the path in the message. Full disk is tried with both commands, since encode writes
    // fare data and decode writes a table.
    void failedWriteIsReportedAndKeepsWhatWasThere_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder") << "encode"
                                        << "missing"
                                        << "パスが見つかりません。";
        QTest::newRow("folder cannot be written") << "encode"
                                                  << "read-only"
                                                  << "書き込みできません。";
        QTest::newRow("disk full") << "encode"
                                   << "full"
                                   << "ディスクの空き容量が不足しています。";
        QTest::newRow("disk full, decode") << "decode"
                                           << "full"
                                           << "ディスクの空き容量が不足しています。";
        QTest::newRow("a folder") << "encode"
                                  << "folder"
                                  << "ファイルではなく、フォルダーがあります。";
        QTest::newRow("a FIFO") << "encode"
                                << "fifo"
                                << "ファイルではなく、名前付きパイプ (FIFO) があります。";
        QTest::newRow("a device") << "decode"
                                  << "device"
                                  << "ファイルではなく、デバイスがあります。";
    }
    // Nothing is said to be written that was not, the reason given is the real one, and an
    // old file, or whatever else was at the path, is left as it was.
    void failedWriteIsReportedAndKeepsWhatWasThere() {
        QFETCH(QString, command);
        QFETCH(QString, cause);
        QFETCH(QString, reason);
        TempFolder folder;
        // Thirty stops make either output far larger than the 1000 bytes allowed in the full case:
        // the fare data alone is 2 + 9 * 311 + 21 * 312 = 9353 bytes. A much smaller input could
        // fit under the limit, and the write would succeed.
        folder.write("r.csv", manyStops(30));
        folder.write("r.hy3", FareFileBuilder().stops(30).bytes());
        const QString input = command == "encode" ? "r.csv" : "r.hy3";
        const QByteArray previous = "previous contents";
        ReadOnlyFolder readOnly({{"out", previous}});
        QString out = folder.path("out");
        if (cause == "missing") {
            // Several folders are missing here, not just the last one. Nothing exists at the path,
            // so kind() gives 0 before the run and must still give 0 after it.
            out = folder.path("no/such/folder/out");
        } else if (cause == "read-only") {
            FAREBOARD_REQUIRE_READ_ONLY(readOnly);
            out = readOnly.path("out");
        } else if (cause == "folder") {
            QVERIFY(QDir().mkdir(out));
        } else if (cause == "fifo") {
            // Opening a FIFO for writing normally waits for a reader, and this test has none. The
            // tool has to recognise the FIFO before opening it, or the run would hang.
            QCOMPARE(::mkfifo(QFile::encodeName(out).constData(), 0600), 0);
        } else if (cause == "device") {
            // Root makes a node of its own that it may lose; anyone else points at /dev/full,
            // which only root could replace.
            const bool made = ::geteuid() == 0 && ::mknod(QFile::encodeName(out).constData(),
                                                          S_IFCHR | 0600, makedev(1, 7)) == 0;
            // The link is tried only if no node was made, which is also the case for a root user
            // that may not make device nodes.
            QVERIFY(made || QFile::link("/dev/full", out));
        } else {
            // Reached by the full case alone, since the other causes have branches of their own.
            // The old contents are what the failed write must leave alone.
            folder.write("out", previous);
        }
        // lstat looks at the path itself and does not follow a link. If the tool replaced the link
        // to /dev/full with a plain file, the kind would change from link to file and the
        // comparison after the run would fail. A path with nothing at it gives 0.
        const auto kind = [&out] {
            struct stat status {};
            return ::lstat(QFile::encodeName(out).constData(), &status) == 0
                       ? status.st_mode & S_IFMT
                       : mode_t{0};
        };
        const mode_t kindBefore = kind();

        ToolRun run;
        if (cause == "full") {
            // The limit lives only in this block, for the length of the run. The input files and
            // the old output were written before it, so they are not cut short.
            const FileSizeLimit limit(1000); // the tool inherits it: the write really fails
            run = runHy3Tool({command, input, out}, folder.path(""));
        } else {
            run = runHy3Tool({command, input, out}, folder.path(""));
        }
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.errText(), out + ": 書けません: " + reason + '\n');
        QCOMPARE(kind(), kindBefore);
        // Contents are compared only where a plain file was put at the path. Reading the FIFO
        // would wait for a writer, and a folder or a missing path has no bytes to read.
        if (cause == "full" || cause == "read-only") {
            QCOMPARE(readAll(out), previous);
        }
        // No half-written file left beside it.
        const QStringList left =
            QDir(QFileInfo(out).absolutePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // Only the two inputs and the output itself may be listed. In the missing case the folder
        // does not exist, the list is empty and the loop checks nothing.
        for (const QString& name : left) {
            QVERIFY2(QStringList({"r.csv", "r.hy3", "out"}).contains(name), qPrintable(name));
        }
    }

    // A full device and a closed output fail differently: the first gives a system reason, the
    // second is reported as closed. Both must end in exit code 1, or a script would take a lost
    // result for a good one.
    void failedStandardOutputIsAnError_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<ToolOutput>("output");
        QTest::addColumn<QString>("problem");
        QTest::newRow("decode to a full device")
            << QStringList{"decode", "r.hy3"} << ToolOutput::Full
            << "標準出力に書けません: ディスクの空き容量が不足しています。";
        QTest::newRow("decode to a closed output")
            << QStringList{"decode", "r.hy3"} << ToolOutput::Closed << "標準出力が閉じています";
        QTest::newRow("check to a full device")
            << QStringList{"check", "r.hy3"} << ToolOutput::Full
            << "標準出力に書けません: ディスクの空き容量が不足しています。";
        QTest::newRow("encode to a closed output")
            << QStringList{"encode", "r.csv", "new.hy3"} << ToolOutput::Closed
            << "標準出力が閉じています";
    }
    void failedStandardOutputIsAnError() {
        QFETCH(QStringList, args);
        QFETCH(ToolOutput, output);
        QFETCH(QString, problem);
        TempFolder folder;
        folder.write("r.hy3", FareFileBuilder().stops(301).bytes()); // more than one buffer
        folder.write("r.csv", manyStops(3));
        const ToolRun run = runHy3Tool(args, folder.path(""), output);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.errText(), problem + '\n');
        // A file the command writes is whole all the same, and holds only its own bytes.
        if (args[0] == "encode") {
            // The expected bytes come from reading the same table in this process, without the
            // tool. With standard output closed, the next file opened can get its descriptor
            // number, and text printed for the user would then land in the fare data; an exact
            // comparison shows that.
            FareFileBuilder expected;
            for (const FareRow& row : hy3::FareCsv::read(manyStops(3), "r.csv").rows) {
                expected.stop(row);
            }
            QCOMPARE(readAll(folder.path("new.hy3")), expected.bytes());
        }
    }

    void decodeWritesTheCsv() {
        TempFolder folder;
        const FareFileBuilder builder =
            FareFileBuilder().stops(2).stop(namedStop("本町,\"北\"", 3));
        // The third name has both a comma and quotes, so it can only be written as a quoted field.
        // The two stops before it are plain numbered ones.
        folder.write("r.hy3", builder.bytes());
        const ToolRun toStdout = runHy3Tool({"decode", "r.hy3"}, folder.path(""));
        QCOMPARE(toStdout.exitCode, 0);
        QCOMPARE(toStdout.err, QByteArray());
        // The table alone goes to standard output, with no message before or after it, so it can
        // be redirected into a file.
        QCOMPARE(toStdout.out, hy3::FareCsv::write(builder.rows()));
        const QStringList lines = toStdout.outText().split(u'\n');
        QCOMPARE(
            lines[1], QStringLiteral("停留所1,1,") + [] {
                QStringList columns;
                for (int c = 1; c <= kFareColumns; ++c) {
                    columns << QString::number(100 + c);
                }
                return columns.join(u',');
            }());
        // The field is put in quotes because of its comma, and each quote inside it is doubled:
        // 本町,"北" becomes "本町,""北""".
        QVERIFY(lines[3].startsWith(QStringLiteral("\"本町,\"\"北\"\"\",3,301,302,")));

        // When an output file is named, the same bytes go there and standard output carries the
        // message with the number of stops.
        const ToolRun toFile = runHy3Tool({"decode", "r.hy3", "r.csv"}, folder.path(""));
        QCOMPARE(toFile.exitCode, 0);
        QCOMPARE(toFile.outText(), QStringLiteral("r.csv を書きました（停留所 3）\n"));
        QCOMPARE(readAll(folder.path("r.csv")), toStdout.out);
    }

    void roundTripsExactly_data() {
        QTest::addColumn<std::vector<FareRow>>("rows");
        QTest::newRow("numbered") << FareFileBuilder().stops(5).rows();
        // The empty name must still come back as a stop and not as a blank line. The fares repeat
        // -32768, 32767 and -1, which covers both ends of the 16-bit range and a value with all
        // its bits set.
        FareRow extremes = namedStop("");
        extremes.TicketNo = -32768;
        for (size_t c = 0; c < extremes.Cols.size(); ++c) {
            extremes.Cols[c] = c % 3 == 0   ? int16_t{-32768}
                               : c % 3 == 1 ? int16_t{32767}
                                            : int16_t{-1};
        }
        QTest::newRow("empty name, extreme values") << std::vector<FareRow>{extremes};
        // Each name can break a different step: line breaks inside a field, spaces at the ends
        // that must not be trimmed, half-width kana, and %1, which would be replaced if the name
        // went through QString::arg as a pattern. CP932 has more than one code for ∵ and ￢, so
        // encoding has to settle on the same one again.
        QTest::newRow("names that need quotes or are unusual") << std::vector<FareRow>{
            namedStop("a,b"),      namedStop("\"q\""),    namedStop("二\n行"),
            namedStop("改\r\n行"), namedStop("  前後  "), namedStop("ＪＲ駅前（北口）"),
            namedStop("ﾊﾞｽﾀｰﾐﾅﾙ"), namedStop("①髙～∵￢"), namedStop("%1 %2")};
        QTest::newRow("301 stops") << FareFileBuilder().stops(kFareRows).rows();
    }
    // Goes from a.hy3 to a.csv, b.hy3 and b.csv. Equal fare data shows that the table in between
    // lost nothing, and equal tables show that the second pass changes nothing either. Warnings on
    // names are allowed: only the exit codes are checked.
    void roundTripsExactly() {
        QFETCH(std::vector<FareRow>, rows);
        TempFolder folder;
        FareFileBuilder builder;
        for (const FareRow& row : rows) {
            builder.stop(row);
        }
        const QByteArray original = builder.bytes();
        folder.write("a.hy3", original);
        QCOMPARE(runHy3Tool({"decode", "a.hy3", "a.csv"}, folder.path("")).exitCode, 0);
        QCOMPARE(runHy3Tool({"encode", "a.csv", "b.hy3"}, folder.path("")).exitCode, 0);
        QCOMPARE(readAll(folder.path("b.hy3")), original);
        QCOMPARE(runHy3Tool({"decode", "b.hy3", "b.csv"}, folder.path("")).exitCode, 0);
        QCOMPARE(readAll(folder.path("b.csv")), readAll(folder.path("a.csv")));
    }

    // The builder gives stop 3 the fares 301, 302 and so on up to 450. The expected 340 is the one
    // in data column 40, so a change to the columns the summary looks at changes this text.
    void checkSummarisesASoundFile() {
        TempFolder folder;
        folder.write("r.hy3", FareFileBuilder().stops(3).bytes());
        const ToolRun run = runHy3Tool({"check", "r.hy3"}, folder.path(""));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(
            run.outText(),
            QStringLiteral("r.hy3: 停留所 3、最初「停留所1」、最後「停留所3」、最高運賃 340 円\n"));
    }

    void checkWarnsOfTrailingBytesThatDecodeIgnores() {
        TempFolder folder;
        folder.write("r.hy3", FareFileBuilder().stops(3).bytes() + "xyz");
        const QString warning = QStringLiteral(
            "警告: r.hy3: 最後の行の後に 3 バイト余分なデータがあります（読まれません）\n");
        // The bytes after the last row are a warning and not an error, so the exit code stays 0
        // and the summary still follows. In check the warning is part of the report on standard
        // output.
        const ToolRun check = runHy3Tool({"check", "r.hy3"}, folder.path(""));
        QCOMPARE(check.exitCode, 0);
        QVERIFY(check.outText().startsWith(warning));
        QVERIFY(check.outText().endsWith(QStringLiteral("最高運賃 340 円\n")));
        const ToolRun decode = runHy3Tool({"decode", "r.hy3"}, folder.path(""));
        QCOMPARE(decode.exitCode, 0);
        // For decode the same warning goes to standard error, because standard output carries the
        // table and an extra line would become a false row.
        QCOMPARE(decode.errText(), warning);
        QCOMPARE(decode.out, hy3::FareCsv::write(FareFileBuilder().stops(3).rows()));
    }

    // A name the stop-name display would show with a broken character is named by check and
    // by encode, which still writes the file: stop, name and the characters' places.
    void namesTheDisplaySplitsAreWarnedOf() {
        TempFolder folder;
        // In 桜町2丁目 the half-width 2 is the fifth byte, so 丁 takes bytes 6 and 7 and 目 bytes 8 and
        // 9. Pieces of two bytes end after bytes 6 and 8 and cut both, characters 4 and 5. In A駅
        // the first piece holds A and half of 駅.
        folder.write("r.csv", kHeader + "駅前,1,170\n桜町2丁目,2,190\nA駅,3,210\n");
        const QStringList warnings{
            QStringLiteral("警告: r.csv 停留所 2「桜町2丁目」: 4・5 文字目の「丁目」は停名表示の 2 "
                           "バイトの区切りで割れて正しく出ません（前にある半角文字を全角にすると揃"
                           "います。表を encode --widen で書くと全角になります）"),
            QStringLiteral("警告: r.csv 停留所 3「A駅」: 2 文字目の「駅」は停名表示の 2 バイトの区"
                           "切りで割れて正しく出ません（前にある半角文字を全角にすると揃います。表"
                           "を encode --widen で書くと全角になります）")};
        const ToolRun encode = runHy3Tool({"encode", "r.csv", "r.hy3"}, folder.path(""));
        QCOMPARE(encode.exitCode, 0);
        QCOMPARE(encode.errText(), warnings.join(u'\n') + u'\n');
        QVERIFY(QFile::exists(folder.path("r.hy3")));
        const ToolRun check = runHy3Tool({"check", "r.hy3"}, folder.path(""));
        QCOMPARE(check.exitCode, 0);
        // check gives the same warnings as encode, but on standard output and under the name of
        // the file it read. The summary comes after them, so only the start is compared.
        QString expected = warnings.join(u'\n') + u'\n';
        expected.replace(QStringLiteral("r.csv"), QStringLiteral("r.hy3"));
        QVERIFY2(check.outText().startsWith(expected), qPrintable(check.outText()));
    }

    // A character CP932 holds only as another one is written as that one, and the user is
    // told which, naming the stop: the board will show the other character.
    void charactersWrittenAsOthersAreWarnedOf() {
        TempFolder folder;
        // The third stop has the same character twice and its warning lists the replacement once.
        // The second stop has three different replacements, listed in the order of the name.
        folder.write("r.csv", kHeader + "駅前,1\n¥100均一〜−,2\n〜〜,3\n");
        const ToolRun encode = runHy3Tool({"encode", "r.csv", "r.hy3"}, folder.path(""));
        QCOMPARE(encode.exitCode, 0);
        QCOMPARE(
            encode.errText(),
            QStringLiteral("警告: r.csv 停留所 2「¥100均一〜−」: 「¥」は「\\」、「〜」は「～」、"
                           "「−」は「－」 として書かれます（Shift_JIS に同じ文字がありません。"
                           "表示器にもこの文字が出ます）\n"
                           "警告: r.csv 停留所 3「〜〜」: 「〜」は「～」 として書かれます（"
                           "Shift_JIS に同じ文字がありません。表示器にもこの文字が出ます）\n"));
        // Reading the file back shows that the replacements named in the warning are the ones
        // really written.
        const ToolRun decode = runHy3Tool({"decode", "r.hy3"}, folder.path(""));
        QCOMPARE(decode.exitCode, 0);
        const QStringList lines = decode.outText().split(u'\n');
        QVERIFY(lines[2].startsWith(QStringLiteral("\\100均一～－,2,")));
        QVERIFY(lines[3].startsWith(QStringLiteral("～～,3,")));
    }

    // The byte positions count from 0. The file starts with a two-byte row count, and a numbered
    // stop is 2 bytes of name length, 7 of name, 2 of ticket number and 300 of fares. Row 3 thus
    // starts at 2 + 2 * 311 = 624, the place given both for a row cut short and for a row that is
    // absent altogether.
    void checkAndDecodeRefuseBrokenFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        // A numbered stop takes 311 bytes: its name "停留所n" is 7 bytes of CP932.
        QTest::newRow("truncated")
            << FareFileBuilder().stops(3).cutBy(1).bytes()
            << "r.hy3 624 バイト目: 3 行目の途中でファイルが終わっています（行数は 3）";
        QTest::newRow("count promises more rows")
            << FareFileBuilder().stops(2).declaredRows(5).bytes()
            << "r.hy3 624 バイト目: 3 行目の途中でファイルが終わっています（行数は 5）";
        QTest::newRow("count zero") << FareFileBuilder().stops(1).declaredRows(0).bytes()
                                    << "r.hy3 0 バイト目: 行数が 0 です";
        QTest::newRow("count negative") << FareFileBuilder().stops(1).declaredRows(-1).bytes()
                                        << "r.hy3 0 バイト目: 行数が負です（-1）";
        // All 302 rows are really there, so the count alone is the reason for refusal. The row
        // with 32767 shows that the count is tested against 301 before any row is looked for.
        QTest::newRow("count over 301") << FareFileBuilder().stops(302).bytes()
                                        << "r.hy3 0 バイト目: 行数 302 が 301 を超えています";
        QTest::newRow("oversized count, few bytes")
            << FareFileBuilder().stops(1).declaredRows(32767).bytes()
            << "r.hy3 0 バイト目: 行数 32767 が 301 を超えています";
        QTest::newRow("one byte") << QByteArray("\x01", 1)
                                  << "r.hy3 0 バイト目: 行数がありません（2 バイトに足りません）";
        QByteArray badName = FareFileBuilder().stops(2).bytes();
        // The two bytes replace the first character of the name and leave the length as it was, so
        // the row still ends in the right place and only the text is wrong.
        badName[315] = '\x81'; // the name of row 2 starts at 2 + 311 + 2
        badName[316] = '\x7F';
        QTest::newRow("name not CP932")
            << badName << "r.hy3 315 バイト目: 2 行目の停名が Shift_JIS として読めません";
    }
    void checkAndDecodeRefuseBrokenFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        TempFolder folder;
        folder.write("r.hy3", bytes);
        const ToolRun check = runHy3Tool({"check", "r.hy3"}, folder.path(""));
        // check reports the problem on standard output, as its result, while decode below reports
        // the same text as an error. decode also leaves no table behind, not even an empty one.
        QCOMPARE(check.exitCode, 1);
        QCOMPARE(check.outText(), problem + u'\n');
        const ToolRun decode = runHy3Tool({"decode", "r.hy3", "r.csv"}, folder.path(""));
        QCOMPARE(decode.exitCode, 1);
        QCOMPARE(decode.errText(), problem + u'\n');
        QCOMPARE(decode.out, QByteArray());
        QVERIFY(!QFile::exists(folder.path("r.csv")));
    }

    void checkReadsBroadcastFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        // The second field is 0, 1, 1 and the third is 1, 0, 3. The summary counts the values that
        // are not 0, which gives two for each field, and the 3 counts once.
        const QByteArray good = *sjis::encode("\"毎度ご乗車ありがとうございます。\",0,1\r\n"
                                              "\"次は、本町です。\",1,0\r\n"
                                              "\"次は、終点です。\",1,3\r\n");
        QTest::newRow("sound") << "12tp.csv" << good << 0
                               << "12tp.csv: 放送 3 行、運賃送り連動 2 行、サウンド指定 2 行";
        QTest::newRow("name in capitals")
            << "12TP.CSV" << good << 0
            << "12TP.CSV: 放送 3 行、運賃送り連動 2 行、サウンド指定 2 行";
        QTest::newRow("faulty lines")
            << "7tp.csv" << *sjis::encode("あ,1\r\nい,1,70000\r\n\"う,1,0\r\nえ,x,0\r\n") << 1
            << "7tp.csv 1行目: 項目が 2 個です（3 個必要）\n"
               "7tp.csv 2行目: サウンドフラグ（3 番目）が -32768～32767 の範囲にありません\n"
               "7tp.csv 3行目: 放送文の引用符 \" が行の中で閉じていません\n"
               "7tp.csv 3行目: 項目が 1 個です（3 個必要）\n"
               "7tp.csv 4行目: 連動フラグ（2 番目）が整数ではありません";
        QTest::newRow("saved as UTF-8")
            << "9tp.csv" << QByteArray("\"次は、本町です。\",1,0\r\n") << 1
            << "9tp.csv: UTF-8 で書かれています（放送用データは Shift_JIS で保存してください）";
        QTest::newRow("empty") << "0tp.csv" << QByteArray() << 1 << "0tp.csv: 行がありません";
        // How the announcements say it: a kanji only the kanji list reads is a warning, the file
        // stays usable; a variant kanji (﨑) reads as its common form.
        QTest::newRow("a kanji no word reads")
            << "3tp.csv"
            << *sjis::encode("\"次は、山﨑です。\",1,0\r\n\"次は、水俣産交です。\",1,0\r\n") << 0
            << "警告: 3tp.csv 2行目: 「交」を読む語が辞書になく、漢字の読み「コー」で読みます\n"
               "3tp.csv: 放送 2 行、運賃送り連動 2 行、サウンド指定 0 行";
        // The readings list.
        QTest::newRow("readings list")
            << "readings.csv" << QByteArray("表記,よみ,音声\n御崎,みさき\n原,ばる,baru.wav\n") << 0
            << "readings.csv: 読み 2 行（録音つき 1 行）";
        // The first line is no heading here, so it is checked like any other and refused for
        // letters that are not kana. The second 原 is refused as a duplicate and the first one
        // kept, and so the summary, which is printed even with problems, counts one reading.
        QTest::newRow("readings list with faulty lines")
            << "readings.csv" << QByteArray("御崎,misaki\n原,ばる\n原,はら\n") << 1
            << "readings.csv 1行目: " + readingsProblemText(ReadingsProblem::Kind::NotKana) +
                   "\nreadings.csv 3行目: " +
                   readingsProblemText(ReadingsProblem::Kind::Duplicate) +
                   "\nreadings.csv: 読み 1 行（録音つき 0 行）";
    }
    void checkReadsBroadcastFiles() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        TempFolder folder;
        folder.write(name, bytes);
        const ToolRun run = runHy3Tool({"check", name}, folder.path(""));
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.outText(), output + u'\n');
    }

    // A timetable alone, and beside its route's fare data: the stops of both compared, each
    // faulty line named.
    void checkReadsTimetables_data() {
        QTest::addColumn<QByteArray>("timetable");
        QTest::addColumn<QByteArray>("route"); // 12.hy3 beside it; empty: none
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        // The second stop has no times, which is allowed, and it still counts as a stop. The
        // summary gives the first stop's departure and the last stop's arrival, 07:06:00, not its
        // departure at 07:06:30.
        const QByteArray good = "停留所,到着,出発\n停留所1,07:00:00,07:00:00\n停留所2,,\n"
                                "停留所3,07:06:00,07:06:30\n";
        const QByteArray three = FareFileBuilder().stops(3).bytes();
        QTest::newRow("alone") << good << QByteArray() << 0
                               << "12tt.csv: 停留所 3、07:00:00 発 ～ 07:06:00 着";
        QTest::newRow("beside its route") << good << three << 0
                                          << "12tt.csv: 12.hy3 の停留所と合っています\n"
                                             "12tt.csv: 停留所 3、07:00:00 発 ～ 07:06:00 着";
        QTest::newRow("beside a route of more stops")
            << good << FareFileBuilder().stops(4).bytes() << 1
            << "12tt.csv: 停留所が 3 ありますが、運賃データは 4 停留所です";
        QTest::newRow("a stop the route names otherwise")
            << QByteArray(good).replace("停留所2,", "本町,") << three << 1
            << "12tt.csv: 3 行目: 停留所「本町」は運賃データでは「停留所2」です";
        // A route file of one byte has no complete row count and cannot be read. That is not the
        // timetable's fault: the comparison is left out with a note and the exit code stays 0.
        QTest::newRow("beside a route that cannot be read")
            << good << QByteArray("\x01") << 0
            << "12tt.csv: 12.hy3 を読めないので、停留所の数と名前は比べていません\n"
               "12tt.csv: 停留所 3、07:00:00 発 ～ 07:06:00 着";
        QTest::newRow("faulty lines")
            << QByteArray("停留所,到着,出発\n駅前,7:00,07:00:00\n本町,07:10:00,07:09:00\n"
                          "市役所,07:05:00,07:05:00\n車庫,07:20:00\n")
            << three << 1
            << "12tt.csv: 2 行目: 到着「7:00」は時刻ではありません（HH:MM:SS で書いてください）\n"
               "12tt.csv: 3 行目: 出発が到着より前です\n"
               "12tt.csv: 4 行目: 時刻が前の行より前に戻っています\n"
               "12tt.csv: 5 行目: 項目が 2 個あります（停留所,到着,出発 の 3 個です）";
    }
    void checkReadsTimetables() {
        QFETCH(QByteArray, timetable);
        QFETCH(QByteArray, route);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        TempFolder folder;
        folder.write("12tt.csv", timetable);
        // The tool finds the route by the number in the name, 12tt.csv beside 12.hy3 in the same
        // folder, so just the timetable is passed to it.
        if (!route.isEmpty()) {
            folder.write("12.hy3", route);
        }
        const ToolRun run = runHy3Tool({"check", "12tt.csv"}, folder.path(""));
        QCOMPARE(run.outText(), output + u'\n');
        QCOMPARE(run.exitCode, exitCode);
    }

    // An input that cannot be read is named with what keeps it from being read: a read is
    // never reported as a write.
    void unreadableInputIsNamedWithWhy_data() {
        // The second argument is the input, and the message is expected to begin with it. The rows
        // for decode and encode also name an output, which must not appear.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QStringList{"check", "none.hy3"}
                                 << "ファイルが見つかりません。";
        QTest::newRow("no read permission, check")
            << QStringList{"check", "secret.hy3"} << "読み取りの権限がありません。";
        QTest::newRow("no read permission, decode")
            << QStringList{"decode", "secret.hy3", "out.csv"} << "読み取りの権限がありません。";
        QTest::newRow("no read permission, encode")
            << QStringList{"encode", "secret.csv", "out.hy3"} << "読み取りの権限がありません。";
        QTest::newRow("a folder") << QStringList{"check", "folder.hy3"}
                                  << "ファイルではなく、フォルダーがあります。";
        // Opening a FIFO for reading normally waits until someone writes to it. The tool must look
        // at what the path is first, or this row would never finish.
        QTest::newRow("a FIFO") << QStringList{"encode", "fifo.csv", "out.hy3"}
                                << "ファイルではなく、名前付きパイプ (FIFO) があります。";
    }
    void unreadableInputIsNamedWithWhy() {
        QFETCH(QStringList, args);
        QFETCH(QString, reason);
        TempFolder folder;
        for (const char* name : {"secret.hy3", "secret.csv"}) {
            // secret.csv holds fare data and not a table, which does not matter: with all
            // permissions taken away, no run gets as far as the contents.
            folder.write(name, FareFileBuilder().stops(2).bytes());
            QVERIFY(QFile::setPermissions(folder.path(name), QFile::Permissions()));
        }
        QVERIFY(QDir().mkdir(folder.path("folder.hy3")));
        QCOMPARE(::mkfifo(QFile::encodeName(folder.path("fifo.csv")).constData(), 0600), 0);
        // Root may read a file whatever its permissions are, so the rows without read permission
        // ask for them to be enforced; otherwise they would depend on who runs the tests.
        const ToolRun run =
            runHy3Tool(args, folder.path(""), ToolOutput::Captured, ToolPermissions::Enforced);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.errText(), args[1] + ": 読めません: " + reason + '\n');
        QVERIFY(!QFileInfo::exists(folder.path("out.csv")));
        QVERIFY(!QFileInfo::exists(folder.path("out.hy3")));
    }

    // None of the files named here are created. The number of arguments, and for check the ending
    // of the name, are judged before a file is opened, so the expected reason is never that a file
    // was not found.
    void badUsageShowsTheUsage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("reason");
        QTest::newRow("nothing") << QStringList{} << QString();
        QTest::newRow("unknown command")
            << QStringList{"convert", "a"} << "知らないコマンドです: convert";
        QTest::newRow("encode with one file")
            << QStringList{"encode", "a.csv"} << "encode の引数の数が違います。";
        QTest::newRow("encode with three files")
            << QStringList{"encode", "a", "b", "c"} << "encode の引数の数が違います。";
        QTest::newRow("decode alone") << QStringList{"decode"} << "decode の引数の数が違います。";
        QTest::newRow("decode with three files")
            << QStringList{"decode", "a", "b", "c"} << "decode の引数の数が違います。";
        QTest::newRow("check two files")
            << QStringList{"check", "a.hy3", "b.hy3"} << "check の引数の数が違います。";
        QTest::newRow("check a file of no known kind")
            << QStringList{"check", "12.csv"}
            << "12.csv: 種類が分かりません（名前が .hy3 か tp.csv か tt.csv か readings.csv "
               "で終わるファイルを調べます）";
    }
    void badUsageShowsTheUsage() {
        QFETCH(QStringList, args);
        QFETCH(QString, reason);
        const ToolRun run = runHy3Tool(args);
        // Exit code 2 sets a wrong command line apart from a file that cannot be used, which gives
        // 1.
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
        // With no arguments there is nothing to explain and the usage comes first; otherwise the
        // reason stands on a line of its own before it. Only the start is compared, so the rest of
        // the usage text can change freely.
        const QString expectedStart = reason.isEmpty() ? kUsageStart : reason + u'\n' + kUsageStart;
        QVERIFY2(run.errText().startsWith(expectedStart), qPrintable(run.errText()));
    }

    // Help that was asked for is a result, so it goes to standard output with exit code 0, unlike
    // the usage shown after a wrong command line.
    void helpGoesToStandardOutput() {
        const ToolRun run = runHy3Tool({"--help"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.outText().startsWith(kUsageStart));
        QVERIFY(run.outText().contains(QStringLiteral("hy3tool decode 入力.hy3 [出力.csv]")));
    }
};

} // namespace fareboard::test

// The class has Q_OBJECT and is defined in a .cpp file, so the code moc generates for it must be
// included below, after the class definition. Without it the test would not link.
FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::Hy3ToolTest)

#include "test_hy3_tool.moc"
