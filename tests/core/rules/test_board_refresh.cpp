// What a refresh puts on the board, decided without windows.
#include "core/rules/BoardRefresh.h"
#include "support/TestMain.h"

#include <QTest>

namespace fareboard::test {

namespace {

// Column n holds 10 * n, column 40 is -1 (kept at late night), column 150 holds 3.
FareRow sampleRow() {
    FareRow row;
    row.StopName = QStringLiteral("市役所前");
    row.TicketNo = 7;
    // Columns are numbered from 1 and stored from 0. The largest value, 1500, fits easily in 16
    // bits, even doubled.
    for (int n = 1; n <= 150; ++n) {
        row.Cols[size_t(n - 1)] = int16_t(10 * n);
    }
    row.Cols[39] = -1;
    row.Cols[149] = 3;
    return row;
}

// The time is handed to planRefresh instead of being read from a clock, so the expected date and
// time texts below stay fixed.
const QDateTime kNow(QDate(2024, 4, 2), QTime(9, 5, 30));

// Takes the cell's number from 1, as the options do. An empty optional means that the refresh
// leaves the cell unwritten, which differs from writing -1.
std::optional<DegitValue> cell(const BoardRefresh& refresh, int n) {
    return refresh.cells[size_t(n - 1)];
}

} // namespace

class BoardRefreshTest : public QObject {
    Q_OBJECT
private slots:
    void faresFromTheStartingSection() {
        const FareRow row = sampleRow();
        // The third value is the starting section. With 3, cells 1 and 2 get nothing and cell 3
        // gets column 3's 30: the fares are not moved up to the first cell.
        const BoardRefresh refresh = planRefresh({row, 5, 3, QStringLiteral("12")}, {}, kNow);
        QCOMPARE(cell(refresh, 2), std::nullopt);
        QCOMPARE(cell(refresh, 3), DegitValue(int16_t(30)));
        QCOMPARE(cell(refresh, 40), DegitValue(int16_t(-1)));
        QVERIFY(!refresh.failure);
        QVERIFY(!refresh.ticket);
    }

    // Doubled in 16 bits, -1 kept; a double beyond 16 bits stops the refresh there, the cells
    // before it kept, no information number written.
    void lateNight() {
        FareRow row = sampleRow();
        RefreshOptions options;
        options.lateNight = true;
        options.ticketNumber = {true, 1};
        BoardRefresh refresh = planRefresh({row, 5, 1, QString()}, options, kNow);
        QCOMPARE(cell(refresh, 12), DegitValue(int16_t(240)));
        QCOMPARE(cell(refresh, 40), DegitValue(int16_t(-1)));
        // Cell 1 first gets its doubled fare, 20, and then ticket number 7 over it.
        QCOMPARE(cell(refresh, 1), DegitValue(int16_t(7)));

        // Column 20 doubled would be 40000, above the 32767 that 16 bits hold. Cell 19 already has
        // 380, cell 20 stays empty, and cell 1 keeps 20 because the ticket number is written only
        // after all fares. The error comes back in the result and is not thrown.
        row.Cols[19] = 20000;
        refresh = planRefresh({row, 5, 1, QString()}, options, kNow);
        QVERIFY(refresh.failure);
        QCOMPARE(refresh.failure->number(), ErrorNumber::Overflow);
        QCOMPARE(cell(refresh, 19), DegitValue(int16_t(380)));
        QCOMPARE(cell(refresh, 20), std::nullopt);
        QCOMPARE(cell(refresh, 1), DegitValue(int16_t(20)));
    }

    // Each information number over its cell, later ones winning; the data column is not
    // doubled; a list without a selection writes to no shown cell.
    void informationNumbersOverFares() {
        const FareRow row = sampleRow();
        RefreshOptions options;
        options.lateNight = true;
        // Stop 9 counted from zero shows as 8 in cell 5. Cell 6 is claimed twice, by the ticket
        // number and by the route number; the route wins and, being text, keeps its leading zeros.
        options.stopOrder = {true, 5};
        options.countFromZero = true;
        options.ticketNumber = {true, 6};
        options.routeNumber = {true, 6};
        options.dataColumn = {true, 7};
        options.dataColumnNumber = 150;
        const BoardRefresh refresh =
            planRefresh({row, 9, 1, QStringLiteral("00012")}, options, kNow);
        QCOMPARE(cell(refresh, 5), DegitValue(8));
        QCOMPARE(cell(refresh, 6), DegitValue(QStringLiteral("00012")));
        // Column 150 holds 3 and appears as 3, not 6, while the ordinary fare in cell 8 is doubled
        // from 80 to 160.
        QCOMPARE(cell(refresh, 7), DegitValue(int16_t(3)));
        QCOMPARE(cell(refresh, 8), DegitValue(int16_t(160)));

        // Switched on, but with cell 0, meaning nothing is selected. Cell 1 must keep its doubled
        // fare and the refresh must not fail.
        options.stopOrder = {true, 0};
        const BoardRefresh none = planRefresh({row, 9, 1, QString()}, options, kNow);
        QVERIFY(!none.failure);
        QCOMPARE(cell(none, 1), DegitValue(int16_t(20)));
    }

    void ticketValues_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("date");
        QTest::newRow("the drawing's day") << 0 << "04-02-2024";
        QTest::newRow("held from the route setting") << 1 << "04-01-2024";
        QTest::newRow("fixed") << 2 << "2023/12/31";
    }
    void ticketValues() {
        QFETCH(int, mode);
        QFETCH(QString, date);
        const FareRow row = sampleRow();
        RefreshOptions options;
        options.ticketPreview = true;
        options.dateMode = TicketDateMode(mode);
        options.heldDate = QStringLiteral("04-01-2024");
        options.fixedDate = QStringLiteral("2023/12/31");
        options.operatorIndex = 2;
        const BoardRefresh refresh =
            planRefresh({row, 3, 1, QStringLiteral("0012")}, options, kNow);
        // Only the date follows the mode; the time is that of kNow in all three rows. The route
        // text 0012 becomes the number 12, followed by ticket number 7, stop 3 and operator 2.
        QCOMPARE(*refresh.ticket, (TicketValues{QStringLiteral("市役所前"), date,
                                                QStringLiteral("09:05:30"), 12, 7, 3, 2}));
    }

    void stepSoundByTheChosenColumn() {
        FareRow row = sampleRow();
        // With the flag set the result is Step although column 1 holds 10. Without it the column's
        // value chooses the sound: 3 and 1 each have one, 4 has none.
        QCOMPARE(stepSound(row, true, 1), SoundSlot::Step);
        QCOMPARE(stepSound(row, false, 150), SoundSlot(10));
        row.Cols[0] = 1;
        QCOMPARE(stepSound(row, false, 1), SoundSlot::StepColumn);
        row.Cols[0] = 4;
        QCOMPARE(stepSound(row, false, 1), std::nullopt);
        // Column 151 lies past the last one, which is an error and not merely silence.
        QVERIFY_THROWS_EXCEPTION(AppError, stepSound(row, false, 151));
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::BoardRefreshTest)

#include "test_board_refresh.moc"
