// Tests of the fare data file format: rows read and written, and what cannot be.
#include "core/fares/FareFileFormat.h"
#include "support/FareFileBuilder.h"
#include "support/TestMain.h"

#include <QTest>

namespace fareboard::test {

namespace {

// Checks the fare file's byte layout from both sides: rows are encoded through a builder or
// encodeFareFile and compared as raw bytes, then parsed back. The file starts with a two-byte row
// count, so parsing begins at offset 2 and the caller passes the number of rows wanted. A parse
// that fails still returns the rows completed before the failure, whereas a failed encoding
// returns no bytes. Offsets in parse errors count bytes, and those in encoding errors count rows.
constexpr qint64 kNumberedStopBytes = kFareRowFixedBytes + 7; // "停留所" + one digit in CP932

} // namespace

class FareFileFormatTest : public QObject {
    Q_OBJECT

private slots:
    // The values are picked so that byte order and field order show up in the output: -2 is stored
    // as FE FF and 0x1234 begins with its low byte 34, so a big-endian writer would fail here.
    void writesTheDocumentedLayout() {
        FareRow row;
        row.StopName = QStringLiteral("駅A");
        row.TicketNo = -2;
        row.Cols[0] = 0x1234;
        row.Cols[149] = -1;
        const QByteArray bytes = FareFileBuilder().stop(row).bytes();
        // Two bytes of row count, the fixed part of one row, and three name bytes: two for 駅 and
        // one for A.
        QCOMPARE(bytes.size(), 2 + kFareRowFixedBytes + 3);
        // In order: row count 1, name length 3, the name, TicketNo -2, and the first byte of
        // Cols[0]. The length counts CP932 bytes, not characters, so the two-character name has
        // length 3.
        QCOMPARE(bytes.left(10), QByteArray::fromHex("0100"
                                                     "0300"
                                                     "897741"
                                                     "feff"
                                                     "34"));
        // Cols[149] is the last field of the row, so its -1 has to be the final two bytes of the
        // file.
        QCOMPARE(bytes.right(2), QByteArray::fromHex("ffff"));
    }

    // The nameless row comes last, so a reader that mishandled a zero name length would misplace
    // its columns or end at the wrong offset.
    void readsBackWhatItWrote() {
        FareRow empty; // a name of zero bytes
        empty.Cols.fill(-32768);
        FareFileBuilder builder;
        builder.stops(3).stop(empty);
        const QByteArray bytes = builder.bytes();
        QCOMPARE(readRowCount(bytes), std::optional<int16_t>(4));
        const FareRowsResult result = parseFareRows(bytes, 2, 4);
        QVERIFY(!result.error);
        QCOMPARE(result.rows, builder.rows());
        // The end offset is the first byte after the last row, which here is the file size. A
        // smaller value would mean that some bytes were left unread.
        QCOMPARE(result.endOffset, bytes.size());
    }

    // An absent optional means there were too few bytes to hold a count, which keeps that case
    // apart from a stored count of 0.
    void rowCountNeedsTwoBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<std::optional<int16_t>>("count");
        QTest::newRow("empty") << QByteArray() << std::optional<int16_t>();
        QTest::newRow("one byte") << QByteArray::fromHex("05") << std::optional<int16_t>();
        // Only the first two bytes belong to the count; the trailing FF must not affect it.
        QTest::newRow("five") << QByteArray::fromHex("0500ff") << std::optional<int16_t>(5);
        // 00 80 is 0x8000 in little-endian order. The count is signed and is handed back as
        // -32768, so a caller has to expect negative counts.
        QTest::newRow("most negative")
            << QByteArray::fromHex("0080") << std::optional<int16_t>(-32768);
    }
    void rowCountNeedsTwoBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(std::optional<int16_t>, count);
        QCOMPARE(readRowCount(bytes), count);
    }

    // Cutting the file anywhere in row 3 keeps rows 1 and 2 and names row 3's offset.
    void stopsAtATruncatedRow_data() {
        QTest::addColumn<qsizetype>("cut");
        QTest::newRow("last column byte") << qsizetype(1);
        QTest::newRow("inside the columns") << qsizetype(150);
        // Leaves three bytes of row 3: its two length bytes and the first of its seven name bytes.
        QTest::newRow("inside the name") << qsizetype(kNumberedStopBytes - 3);
        // Leaves one byte of row 3, too little even for the name length.
        QTest::newRow("inside the name length") << qsizetype(kNumberedStopBytes - 1);
    }
    void stopsAtATruncatedRow() {
        QFETCH(qsizetype, cut);
        const QByteArray bytes = FareFileBuilder().stops(3).cutBy(cut).bytes();
        const FareRowsResult result = parseFareRows(bytes, 2, 3);
        QVERIFY(result.error);
        QCOMPARE(result.error->number, ErrorNumber::InputPastEndOfFile);
        // The error points to the start of the incomplete row, not to the byte where the data ran
        // out: two count bytes plus two whole rows.
        QCOMPARE(result.error->offset, 2 + 2 * kNumberedStopBytes);
        QCOMPARE(result.error->reason, errorDescription(ErrorNumber::InputPastEndOfFile));
        QCOMPARE(result.rows.size(), size_t(2));
        QCOMPARE(result.endOffset, 2 + 2 * kNumberedStopBytes);
    }

    // The count comes from the file and may promise far more than follows. Reserving by the count
    // alone would give room for 32767 rows here, so the reservation has to be limited by the bytes
    // present.
    void promisedRowsReserveNoMoreThanTheBytesHold() {
        const QByteArray bytes = FareFileBuilder().stops(2).declaredRows(32767).bytes();
        const FareRowsResult result = parseFareRows(bytes, 2, 32767);
        QVERIFY(result.error);
        QCOMPARE(result.rows.size(), size_t(2));
        QVERIFY(result.rows.capacity() <= 2);
    }

    // Asking for zero or fewer rows succeeds with an empty result. Asking for a row at an offset
    // outside the bytes, on either side, is an error.
    void readsNothingOutsideTheBytes_data() {
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("fails");
        QTest::newRow("no rows asked") << qint64(2) << 0 << false;
        QTest::newRow("negative count") << qint64(2) << -5 << false;
        QTest::newRow("offset past the end") << qint64(1 << 20) << 1 << true;
        QTest::newRow("negative offset") << qint64(-4) << 1 << true;
        // Offset 0 makes the leading FF FF the name length, 65535, while only 40 bytes follow it.
        QTest::newRow("huge name length") << qint64(0) << 1 << true;
    }
    void readsNothingOutsideTheBytes() {
        QFETCH(qint64, offset);
        QFETCH(int, count);
        QFETCH(bool, fails);
        const QByteArray bytes = QByteArray::fromHex("ffff") + QByteArray(40, 'x');
        const FareRowsResult result = parseFareRows(bytes, offset, count);
        QCOMPARE(bool(result.error), fails);
        QVERIFY(result.rows.empty());
    }

    // The most rows a file can count, 32767, are written with their count.
    void encodesTheMostRowsItCanCount() {
        // Default rows have empty names, so each takes just the fixed bytes and the expected size
        // needs no name lengths.
        const std::vector<FareRow> rows(32767);
        const FareFileEncoding encoding = encodeFareFile(rows);
        QVERIFY(!encoding.error);
        QCOMPARE(encoding.bytes.size(), 2 + 32767 * kFareRowFixedBytes);
        QCOMPARE(encoding.bytes.left(2), QByteArray::fromHex("ff7f"));
    }

    // The offset column holds the zero-based index of the refused row: 1 for the row given the bad
    // name, 32767 for the first row beyond the limit.
    void refusesRowsItCannotWrite_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("extraRows");
        QTest::addColumn<ErrorNumber>("number");
        QTest::addColumn<qint64>("offset");
        QTest::newRow("name without CP932 form")
            << QStringLiteral("駅€") << 0 << ErrorNumber::DeviceIoError << qint64(1);
        // 32768 characters of two bytes each make 65536 bytes, one more than a 16-bit length can
        // express.
        QTest::newRow("name over 65535 bytes")
            << QString(32768, QChar(0x99C5)) << 0 << ErrorNumber::Overflow << qint64(1);
        QTest::newRow("more than 32767 rows")
            << QStringLiteral("駅") << 32767 << ErrorNumber::Overflow << qint64(32767);
    }
    void refusesRowsItCannotWrite() {
        QFETCH(QString, name);
        QFETCH(int, extraRows);
        QFETCH(ErrorNumber, number);
        QFETCH(qint64, offset);
        // There are at least two rows, and the name goes into the second, so an index of 1 cannot
        // be confused with a default of 0. With 32767 extra rows the total is 32769.
        std::vector<FareRow> rows(static_cast<size_t>(extraRows + 2));
        rows[1].StopName = name;
        const FareFileEncoding encoding = encodeFareFile(rows);
        QVERIFY(encoding.error);
        QCOMPARE(encoding.error->number, number);
        QCOMPARE(encoding.error->offset, offset);
        QVERIFY(!encoding.error->reason.isEmpty());
        // A refusal leaves no partial output that a caller could write to disk by mistake.
        QVERIFY(encoding.bytes.isEmpty());
    }
};

} // namespace fareboard::test

// The class uses Q_OBJECT inside a .cpp, so the .moc include below has to stay for its meta-object
// code to be built.
FAREBOARD_TEST_MAIN(fareboard::test::FareFileFormatTest)

#include "test_fare_file_format.moc"
