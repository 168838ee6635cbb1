// Tests of 16-bit arithmetic: every result checked, overflow an error.
#include "core/platform/Int16.h"
#include "support/TestMain.h"

#include <QTest>

#include <functional>

namespace fareboard::test {

// Runs 16-bit add, subtract and multiply at the edges of their range, where a result either fits
// exactly or must raise an Overflow error instead of wrapping. One table drives all three
// operations, and its operator text selects the function to call. The conversion that does the
// range check is then tested directly with wider values.
class Int16Test : public QObject {
    Q_OBJECT

private slots:
    void checksEveryResult_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("result"); // ignored when it overflows
        QTest::addColumn<bool>("overflows");
        QTest::newRow("add") << "+" << 300 << 1 << 301 << false;
        QTest::newRow("add to the top") << "+" << 32766 << 1 << 32767 << false;
        QTest::newRow("add past the top") << "+" << 32767 << 1 << 0 << true;
        QTest::newRow("sub to the bottom") << "-" << -32767 << 1 << -32768 << false;
        QTest::newRow("row count -32768 less one") << "-" << -32768 << 1 << 0 << true;
        // 0 - (-32768) is 32768, one above the top, although both operands are in range.
        QTest::newRow("sub a negative past the top") << "-" << 0 << -32768 << 0 << true;
        QTest::newRow("late-night double") << "*" << 16383 << 2 << 32766 << false;
        QTest::newRow("late-night double too big") << "*" << 16384 << 2 << 0 << true;
        QTest::newRow("double of -1") << "*" << -1 << 2 << -2 << false;
        // The one negation that does not fit: 32768 has no 16-bit form.
        QTest::newRow("negate the bottom") << "*" << -32768 << -1 << 0 << true;
    }
    void checksEveryResult() {
        QFETCH(QString, op);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, result);
        QFETCH(bool, overflows);
        // Text other than + or - selects multiplication, so a new operator in the table needs its
        // own branch here.
        const std::function<int16_t(int16_t, int16_t)> apply = op == "+"   ? int16::add
                                                               : op == "-" ? int16::sub
                                                                           : int16::mul;
        try {
            const int16_t value = apply(static_cast<int16_t>(a), static_cast<int16_t>(b));
            // Checked before the value, because the result column is only a filler when an
            // overflow is expected.
            QVERIFY2(!overflows, "expected an overflow");
            QCOMPARE(value, result);
        } catch (const AppError& error) {
            QVERIFY2(overflows, "unexpected overflow");
            QCOMPARE(error.number(), ErrorNumber::Overflow);
        }
    }

    void checkedConversion() {
        QCOMPARE(int16::checked(-32768), int16_t(-32768));
        QCOMPARE(int16::checked(32767), int16_t(32767));
        QVERIFY_THROWS_EXCEPTION(AppError, int16::checked(32768));
        QVERIFY_THROWS_EXCEPTION(AppError, int16::checked(-32769));
        // The low 32 bits of 2^40 are all zero, so an argument narrowed to 32 bits on the way in
        // would pass as 0.
        QVERIFY_THROWS_EXCEPTION(AppError, int16::checked(1LL << 40));
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::Int16Test)

#include "test_int16.moc"
