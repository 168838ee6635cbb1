// Tests of DataIo: file names, loading a route's fare data whole, and its cells.
#include "core/fares/DataIo.h"
#include "core/fares/FareFileFormat.h"
#include "support/FareFileBuilder.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QDir>
#include <QTest>
#include <QtEndian>

#include <memory>
#include <sys/stat.h>

namespace fareboard::test {

namespace {

// Loads fare files into a DataIo and checks its table, row count, current row and outcome. Before
// each case, and each row of a data-driven case, init makes a new folder and a new DataIo and
// loads a small old route. A case then loads another file or sets a cell. Where that is refused,
// expectOldRoute checks that the old route is still there in full; where it succeeds, the cases
// compare the rows that should have changed. FareFileBuilder supplies the file bytes, both whole
// and deliberately damaged.
constexpr int kOldRows = 7;
// Gives a current row of 1, while most cases ask for section 1 and so row 0. A refused load that
// moved the current row would therefore show.
constexpr int16_t kOldSection = 2;

// Stop r of the route loaded before each case; unlike any numbered stop.
FareRow oldStop(int r) {
    // Only the name and the columns are replaced; the ticket number remains that of the numbered
    // stop.
    FareRow row = FareFileBuilder::numberedStop(r);
    row.StopName = QStringLiteral("旧停留所%1").arg(r);
    row.Cols.fill(static_cast<int16_t>(-r));
    return row;
}

QByteArray oldRoute() {
    FareFileBuilder builder;
    for (int r = 1; r <= kOldRows; ++r) {
        builder.stop(oldStop(r));
    }
    return builder.bytes();
}

// A file of two stops whose first name is the given bytes, as no encoder would write them.
QByteArray fileNamed(const QByteArray& nameBytes) {
    // The first stop has an empty name, so bytes 0-1 are the row count, bytes 2-3 a name length of
    // 0, and the rest of the row follows directly. Replacing bytes 2-3 with the real length and
    // the name leaves a valid file. For the name 80 41 the length bytes are 02 00.
    QByteArray bytes = FareFileBuilder().stop(FareRow{}).stops(1).bytes();
    QByteArray length(2, '\0');
    qToLittleEndian<uint16_t>(static_cast<uint16_t>(nameBytes.size()), length.data());
    return bytes.left(2) + length + nameBytes + bytes.mid(4);
}

QString rowName(int r) {
    // Names the row in a failure message, which a bare comparison inside a loop would not tell.
    return QStringLiteral("row %1").arg(r);
}

} // namespace

class DataIoTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and before each of its data rows, so no case
    // sees what another one loaded.
    void init() {
        m_folder = std::make_unique<TempFolder>();
        m_io = std::make_unique<DataIo>();
        const LoadOutcome outcome =
            m_io->LoadFareFile(m_folder->write("old.hy3", oldRoute()), kOldSection);
        QCOMPARE(outcome.kind, LoadOutcome::Loaded);
    }
    void cleanup() {
        // The DataIo goes before the folder that its file came from, the reverse of the order in
        // init.
        m_io.reset();
        m_folder.reset();
    }

    void fareFileName_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("routeNo");
        QTest::addColumn<QString>("path");
        QTest::newRow("leading zeros dropped") << "/srv/fare"
                                               << "00012"
                                               << "/srv/fare/12.hy3";
        // A slash that is already there is not doubled.
        QTest::newRow("folder ending in /") << "/srv/fare/"
                                            << "00012"
                                            << "/srv/fare/12.hy3";
        // Joining with a slash here would give "/12.hy3", a path at the root.
        QTest::newRow("empty folder: bare name") << ""
                                                 << "00012"
                                                 << "12.hy3";
        // Without any digit the number falls back to 0, as it does when only zeros are left.
        QTest::newRow("empty route number") << "/srv/fare"
                                            << ""
                                            << "/srv/fare/0.hy3";
        QTest::newRow("all zeros") << "fare"
                                   << "00000"
                                   << "fare/0.hy3";
        QTest::newRow("trailing zero kept") << "fare"
                                            << "120"
                                            << "fare/120.hy3";
        QTest::newRow("five digits") << "fare"
                                     << "99999"
                                     << "fare/99999.hy3";
        // Only "/" counts as the end of a folder, so one is added even after the backslash.
        QTest::newRow("backslash is no separator") << "C:\\fare\\"
                                                   << "7"
                                                   << "C:\\fare\\/7.hy3";
    }
    void fareFileName() {
        QFETCH(QString, folder);
        QFETCH(QString, routeNo);
        QFETCH(QString, path);
        QCOMPARE(DataIo::FareFileName(folder, routeNo), path);
    }

    void routeFileNo() {
        QCOMPARE(DataIo::RouteFileNo("00012"), QStringLiteral("12"));
        QCOMPARE(DataIo::RouteFileNo(""), QStringLiteral("0"));
        // The digits at the start are used and the rest is ignored; without any, the result is
        // "0".
        QCOMPARE(DataIo::RouteFileNo("12a"), QStringLiteral("12"));
        QCOMPARE(DataIo::RouteFileNo("x"), QStringLiteral("0"));
        // Forty digits fit no built-in integer type, so the number has to be handled as text.
        QCOMPARE(DataIo::RouteFileNo(QString(40, u'9')), QString(40, u'9'));
    }

    void loadFareFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("rows");   // numbered stops held after Loaded
        // The value -1 lies outside the damage kinds, so the test can tell from the sign alone
        // whether damage is expected.
        QTest::addColumn<int>("damage"); // FareFileDamage::What for Damaged, else -1
        QTest::addColumn<int>("declared");
        QTest::addColumn<int>("cutRow");
        const auto stops = [](int n) { return FareFileBuilder().stops(n); };
        constexpr int none = -1;
        // QTest checks that a streamed value has its column's type, so the enum values are passed
        // as int.
        constexpr int loaded = LoadOutcome::Loaded;
        constexpr int damaged = LoadOutcome::Damaged;
        constexpr int countOutOfRange = FareFileDamage::RowCountOutOfRange;
        constexpr int cut = FareFileDamage::RowsCut;
        QTest::newRow("first section") << stops(5).bytes() << 1 << loaded << 5 << none << 0 << 0;
        // A section needs a stop after its own: with 5 stops, section 4 is the last to load, and
        // section 5 is refused further down.
        QTest::newRow("last section that can start")
            << stops(5).bytes() << 4 << loaded << 5 << none << 0 << 0;
        // 301 rows is the largest count accepted; 302 is tested below as damage.
        QTest::newRow("full table") << stops(301).bytes() << 300 << loaded << 301 << none << 0 << 0;
        // The declared count decides where reading ends, so extra bytes are no damage.
        QTest::newRow("bytes after the last row")
            << stops(5).bytes() + "junk" << 1 << loaded << 5 << none << 0 << 0;
        QTest::newRow("section at the last stop")
            << stops(5).bytes() << 5 << int(LoadOutcome::SectionBeyondData) << 0 << none << 0 << 0;
        QTest::newRow("no rows") << stops(0).bytes() << 1 << int(LoadOutcome::NoRows) << 0 << none
                                 << 0 << 0;
        // An empty file counts as having no rows, while a single byte is damage: it is half of the
        // two-byte count.
        QTest::newRow("empty file")
            << QByteArray() << 1 << int(LoadOutcome::NoRows) << 0 << none << 0 << 0;
        // A broken row count is the file's fault, whatever section is asked for.
        QTest::newRow("negative row count")
            << stops(2).declaredRows(-3).bytes() << 1 << damaged << 0 << countOutOfRange << -3 << 0;
        // Here -768 is less than -1, so a test of the section against the count would let it pass.
        // The count itself has to be checked first.
        QTest::newRow("negative row count, section below it")
            << stops(2).declaredRows(-1).bytes() << -768 << damaged << 0 << countOutOfRange << -1
            << 0;
        QTest::newRow("row count -32768") << stops(1).declaredRows(-32768).bytes() << 1 << damaged
                                          << 0 << countOutOfRange << -32768 << 0;
        // The file really holds its 302 rows, so it is refused for the count and not for missing
        // data.
        QTest::newRow("302 rows") << stops(302).bytes() << 1 << damaged << 0 << countOutOfRange
                                  << 302 << 0;
        // Three things are wrong: the count, the section and the missing rows. The count is the
        // one reported.
        QTest::newRow("32767 rows declared, 2 held, section beyond them")
            << stops(2).declaredRows(32767).bytes() << 300 << damaged << 0 << countOutOfRange
            << 32767 << 0;
        QTest::newRow("half a row count") << QByteArray("\x05", 1) << 1 << damaged << 0
                                          << int(FareFileDamage::NoRowCount) << 0 << 0;
        // One byte is missing at the end, so the fifth and last row is the one cut.
        QTest::newRow("cut in the last row")
            << stops(5).cutBy(1).bytes() << 1 << damaged << 0 << cut << 5 << 5;
        // Rows 1 to 3 are complete, so the cut is reported at row 4, the first one missing.
        QTest::newRow("fewer rows than declared")
            << stops(3).declaredRows(5).bytes() << 1 << damaged << 0 << cut << 5 << 4;
        QTest::newRow("no rows behind the count")
            << stops(0).declaredRows(2).bytes() << 1 << damaged << 0 << cut << 2 << 1;
    }
    void loadFareFile() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, section);
        QFETCH(int, kind);
        QFETCH(int, rows);
        QFETCH(int, damage);
        QFETCH(int, declared);
        QFETCH(int, cutRow);
        const LoadOutcome outcome =
            m_io->LoadFareFile(m_folder->write("route.hy3", bytes), static_cast<int16_t>(section));
        QCOMPARE(int(outcome.kind), kind);
        // Damaged or empty content is not a reading error; error is set only where the path itself
        // cannot be read.
        QVERIFY(!outcome.error);
        QCOMPARE(bool(outcome.damage), damage >= 0);
        if (outcome.damage) {
            QCOMPARE(outcome.damage->what, FareFileDamage::What(damage));
            QCOMPARE(outcome.damage->rowCount, int16_t(declared));
            QCOMPARE(outcome.damage->cutRow, cutRow);
        }
        // The outcomes other than Loaded must leave table, row count and current row as init set
        // them.
        if (kind != LoadOutcome::Loaded) {
            expectOldRoute();
            return;
        }
        QCOMPARE(m_io->RowCount(), rows);
        // Sections count from 1 and the current row from 0, so section 4 gives row 3.
        QCOMPARE(m_io->CurRow(), section - 1);
        // Goes through the whole table, not only the loaded rows. After the old route's 7 rows a
        // load of 5 must leave rows 6 and 7 blank.
        for (int r = 1; r <= kFareRows; ++r) {
            const FareRow expected = r <= rows ? FareFileBuilder::numberedStop(r) : FareRow{};
            QVERIFY2(m_io->FareTable(r) == expected, qPrintable(rowName(r)));
        }
    }

    // Loads reuse what earlier loads left, so each must leave only its own route, and a row a
    // caller kept from an earlier route must stay as it was.
    void loadsInTurnLeaveOnlyTheirOwnRoute() {
        // A copy, not a reference. Copies of a QString share their storage until one of them
        // changes, so a loader that reused that storage in place could alter this row; the last
        // line of the test checks that it has not.
        const FareRow kept = m_io->FareTable(1);
        const auto load = [&](const QByteArray& bytes) {
            return m_io->LoadFareFile(m_folder->write("route.hy3", bytes), 1).kind;
        };
        // Compares the table over its full length, so leftovers of a longer route show up as rows
        // that should be blank.
        const auto expectStops = [&](int rows) {
            QCOMPARE(m_io->RowCount(), rows);
            for (int r = 1; r <= kFareRows; ++r) {
                const FareRow expected = r <= rows ? FareFileBuilder::numberedStop(r) : FareRow{};
                QVERIFY2(m_io->FareTable(r) == expected, qPrintable(rowName(r)));
            }
        };
        QCOMPARE(load(FareFileBuilder().stops(301).bytes()), LoadOutcome::Loaded);
        expectStops(301);
        // The missing byte belongs to row 301, so the damage lies behind 300 complete rows. The
        // route loaded before must stay in place all the same.
        QCOMPARE(load(FareFileBuilder().stops(301).cutBy(1).bytes()), LoadOutcome::Damaged);
        expectStops(301);
        // The first round shrinks the route from 301 rows to 5, and the second loads on top of
        // what that short load left. Both times rows 6 to 301 must be blank.
        for (int again = 0; again < 2; ++again) {
            QCOMPARE(load(FareFileBuilder().stops(5).bytes()), LoadOutcome::Loaded);
            expectStops(5);
        }
        QCOMPARE(kept, oldStop(1));
    }

    // A path that cannot be read says why in reading's words: what stands there instead of a
    // file, not a device or a path name at fault.
    void unreadablePaths_data() {
        QTest::addColumn<QString>("name"); // in the temporary folder, or an absolute path
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("description");
        const int failed = LoadOutcome::Failed;
        QTest::newRow("missing") << "12.hy3" << int(LoadOutcome::NotFound) << 0 << QString();
        // A missing folder on the way counts as not found, just like a missing file.
        QTest::newRow("missing folder")
            << "gone/12.hy3" << int(LoadOutcome::NotFound) << 0 << QString();
        // The link exists but its target does not, and the target decides.
        QTest::newRow("dangling link")
            << "dangling" << int(LoadOutcome::NotFound) << 0 << QString();
        QTest::newRow("folder") << "folder.hy3" << failed << 75
                                << "ファイルではなく、フォルダーがあります。";
        // The file written by init stands where a folder is needed. That is a failure with its own
        // code, not a missing file.
        QTest::newRow("through a file")
            << "old.hy3/12.hy3" << failed << 76 << "パスが見つかりません。";
        // Nothing ever writes to this FIFO. An ordinary blocking open for reading would wait for a
        // writer, so the loader has to recognise it without waiting.
        QTest::newRow("FIFO") << "fifo.hy3" << failed << 68
                              << "ファイルではなく、名前付きパイプ (FIFO) があります。";
        // Reading to the end would never finish, as the device supplies zero bytes without limit.
        QTest::newRow("endless device")
            << "/dev/zero" << failed << 68 << "ファイルではなく、デバイスがあります。";
        // On Linux this opens like a file, but reading from its start fails because address 0 is
        // not mapped. The error thus comes from the read and not from the open.
        QTest::newRow("read error")
            << "/proc/self/mem" << failed << 57 << "デバイス I/O エラーです。";
    }
    void unreadablePaths() {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(int, error);
        QFETCH(QString, description);
        // Every data row gets a new folder from init, so the folder, the link and the FIFO are
        // made again each time.
        QVERIFY(QDir().mkdir(m_folder->path("folder.hy3")));
        // The first argument is the target, and nothing creates it, which leaves the link
        // dangling.
        QVERIFY(QFile::link(m_folder->path("nothing"), m_folder->path("dangling")));
        QCOMPARE(::mkfifo(QFile::encodeName(m_folder->path("fifo.hy3")).constData(), 0600), 0);
        const QString path = name.startsWith(u'/') ? name : m_folder->path(name);
        const LoadOutcome outcome = m_io->LoadFareFile(path, 1);
        QCOMPARE(int(outcome.kind), kind);
        // Not found is an outcome of its own and carries no error.
        QCOMPARE(bool(outcome.error), kind == LoadOutcome::Failed);
        if (outcome.error) {
            QCOMPARE(outcome.error->code(), error);
            QCOMPARE(outcome.error->description(), description);
        }
        expectOldRoute();
    }

    void decodesNames_data() {
        QTest::addColumn<QByteArray>("nameBytes");
        QTest::addColumn<QString>("name");
        QTest::newRow("no bytes") << QByteArray() << QString();
        QTest::newRow("kanji") << QByteArray::fromHex("938c8b9e897793ec") << "東京駅南";
        QTest::newRow("half-width") << QByteArray::fromHex("cadebdc0b0d0c5d9") << "ﾊﾞｽﾀｰﾐﾅﾙ";
        QTest::newRow("brackets and wave") << QByteArray::fromHex("81698160816a") << "（～）";
        // 80 starts no character, so it alone becomes U+FFFD and the 41 after it is still read as
        // "A".
        QTest::newRow("bad byte") << QByteArray::fromHex("8041") << "\uFFFDA";
        // 81 needs a second byte, but the name ends there. The decoder must not take one from the
        // data that follows the name.
        QTest::newRow("lone lead byte") << QByteArray::fromHex("4181") << "A\uFFFD";
    }
    void decodesNames() {
        QFETCH(QByteArray, nameBytes);
        QFETCH(QString, name);
        const QString path = m_folder->write("names.hy3", fileNamed(nameBytes));
        QCOMPARE(m_io->LoadFareFile(path, 1).kind, LoadOutcome::Loaded);
        // The names are compared after decoding; a wrong byte length would also shift the rows
        // behind.
        QCOMPARE(m_io->FareTable(1).StopName, name);
        QCOMPARE(m_io->FareTable(2), FareFileBuilder::numberedStop(2)); // read on after the name
    }

    // Three rows at the longest name a row can hold fill exactly the bytes the loader reads.
    void longestNamesFitTheReadBound() {
        FareFileBuilder builder;
        for (int r = 1; r <= 3; ++r) {
            FareRow row = FareFileBuilder::numberedStop(r);
            // The kanji takes two bytes in CP932, so 32767 of them make 65534, and the digit adds
            // one. That is the most a 16-bit length can state. The digit also makes the three
            // names differ.
            row.StopName = QString(32767, QChar(0x99C5)) + QString::number(r); // 65535 bytes
            builder.stop(row);
        }
        const QString path = m_folder->write("long.hy3", builder.bytes());
        QCOMPARE(m_io->LoadFareFile(path, 2).kind, LoadOutcome::Loaded);
        // The builder's list counts from 0 and the table from 1, so both sides are the third stop.
        QCOMPARE(m_io->FareTable(3), builder.rows()[2]);
    }

    // Field 1 is the name, field 2 the ticket number, and fields 3 to 152 are the 150 columns. An
    // expected error of 0 means that the call must succeed.
    void setFareField_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("error");
        QTest::newRow("name") << 1 << 1 << QVariant("駅前") << 0;
        QTest::newRow("number as name") << 1 << 1 << QVariant(12) << 0;
        QTest::newRow("ticket") << 301 << 2 << QVariant(7) << 0;
        QTest::newRow("first column") << 1 << 3 << QVariant(-1) << 0;
        QTest::newRow("last column") << 1 << 152 << QVariant(32767) << 0;
        QTest::newRow("numeric text") << 1 << 3 << QVariant(" 12 ") << 0;
        // Stored as 2, the even neighbour, where rounding halves up would give 3.
        QTest::newRow("half rounds to even") << 1 << 3 << QVariant(2.5) << 0;
        QTest::newRow("row 0") << 0 << 1 << QVariant("x") << 9;
        QTest::newRow("row 302") << 302 << 2 << QVariant(1) << 9;
        QTest::newRow("field 0") << 1 << 0 << QVariant(1) << 9;
        // Field 153 would be column 151, one past the last.
        QTest::newRow("column 151") << 1 << 153 << QVariant(1) << 9;
        QTest::newRow("above 16 bits") << 1 << 3 << QVariant(32768) << 6;
        QTest::newRow("below 16 bits") << 1 << 2 << QVariant(-32769) << 6;
        QTest::newRow("huge") << 1 << 3 << QVariant(1e300) << 6;
        // Text that is no number gives the same code as a value beyond 16 bits.
        QTest::newRow("not a number") << 1 << 3 << QVariant("abc") << 6;
    }
    void setFareField() {
        QFETCH(int, row);
        QFETCH(int, field);
        QFETCH(QVariant, value);
        QFETCH(int, error);
        try {
            m_io->SetFareField(row, field, value);
            // Reached only if nothing was raised, so it fails the rows that expect an error.
            QCOMPARE(error, 0);
        } catch (const AppError& raised) {
            QCOMPARE(raised.code(), error);
            // A refused write must not have changed any cell, nor the row count or current row.
            expectOldRoute();
            return;
        }
        const FareRow& written = m_io->FareTable(row);
        if (field == 1) {
            QCOMPARE(written.StopName, value.toString());
        } else {
            // Column fields start at 3 and the array at 0, so field 152 is Cols[149].
            const int16_t stored = field == 2 ? written.TicketNo : written.Cols[field - 3];
            QCOMPARE(stored, static_cast<int16_t>(std::nearbyint(value.toDouble())));
        }
    }

    void tableRowsOutsideRaise() {
        // The table runs from 1 to 301, so these are the rows just outside both ends and a
        // negative one.
        for (const int row : {0, -1, 302}) {
            try {
                (void)m_io->FareTable(row);
                // Reached only when the access did not raise.
                QFAIL(qPrintable(rowName(row)));
            } catch (const AppError& error) {
                QCOMPARE(error.number(), ErrorNumber::SubscriptOutOfRange);
            }
        }
    }

    void clearFareTable() {
        m_io->ClearFareTable();
        // Includes the rows past the old route's seven, which were blank before and must remain
        // so.
        for (int r = 1; r <= kFareRows; ++r) {
            QVERIFY2(m_io->FareTable(r) == FareRow{}, qPrintable(rowName(r)));
        }
    }

private:
    // The shared check after a refused load or write: the count, the current row and the entire
    // table must match what init loaded.
    void expectOldRoute() {
        QCOMPARE(m_io->RowCount(), kOldRows);
        QCOMPARE(m_io->CurRow(), kOldSection - 1);
        for (int r = 1; r <= kFareRows; ++r) {
            // Rows 8 and up must be blank, so rows of a refused file that got into the table are
            // found too.
            const FareRow expected = r <= kOldRows ? oldStop(r) : FareRow{};
            QVERIFY2(m_io->FareTable(r) == expected, qPrintable(rowName(r)));
        }
    }

    // Members are destroyed in reverse order, so the folder, declared first, outlives the DataIo
    // even without cleanup.
    std::unique_ptr<TempFolder> m_folder;
    std::unique_ptr<DataIo> m_io;
};

} // namespace fareboard::test

// The moc output included below supplies the slots' meta data, through which QtTest finds and
// calls the tests.
FAREBOARD_TEST_MAIN(fareboard::test::DataIoTest)

#include "test_data_io.moc"
