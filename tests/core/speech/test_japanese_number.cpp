// Tests of the spoken reading of numbers.
#include "core/speech/JapaneseNumber.h"
#include "support/TestMain.h"

#include <QTest>

namespace fareboard::test {

// Checks the katakana reading of digit strings, as whole numbers and digit by digit. The rows pin
// down the irregular joins of Japanese numbers, the grouping by four digits, and the inputs that
// fall back to single digits or to an empty answer. Each row is compared as an exact string, so
// long vowels must be written with ー.
class JapaneseNumberTest : public QObject {
    Q_OBJECT

private slots:
    void readsNumbers_data() {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("reading");
        QTest::newRow("zero") << "0"
                              << "ゼロ";
        QTest::newRow("one digit") << "3"
                                   << "サン";
        QTest::newRow("ten without one") << "10"
                                         << "ジュー";
        QTest::newRow("tens and ones") << "47"
                                       << "ヨンジューナナ";
        QTest::newRow("hundred without one") << "100"
                                             << "ヒャク";
        QTest::newRow("fare") << "230"
                              << "ニヒャクサンジュー";
        QTest::newRow("300 voiced") << "300"
                                    << "サンビャク";
        // ロク and ヒャク merge into ロッピャク; joining the plain readings would give ロクヒャク.
        QTest::newRow("600 doubled") << "600"
                                     << "ロッピャク";
        QTest::newRow("800 doubled") << "800"
                                     << "ハッピャク";
        QTest::newRow("thousand without one") << "1000"
                                              << "セン";
        QTest::newRow("3000 voiced") << "3000"
                                     << "サンゼン";
        QTest::newRow("8000 doubled") << "8000"
                                      << "ハッセン";
        QTest::newRow("zeros inside") << "1005"
                                      << "センゴ";
        // Unlike 10, 100 and 1000, a single 万 keeps its イチ.
        QTest::newRow("man needs its one") << "10000"
                                           << "イチマン";
        // The groups are 1, 0000 and 0003: the middle one is silent, and not even its マン is
        // spoken.
        QTest::newRow("a zero group says nothing") << "100000003"
                                                   << "イチオクサン";
        QTest::newRow("thousands of man") << "20000000"
                                          << "ニセンマン";
        QTest::newRow("every place")
            << "123456789"
            << "イチオクニセンサンビャクヨンジューゴマンロクセンナナヒャクハチジューキュー";
        QTest::newRow("one cho") << "1000000000000"
                                 << "イッチョー";
        // Sixteen digits, grouped 9999, 0000, 0000, 0000; the next row has seventeen and is no
        // longer read by place.
        QTest::newRow("largest read as a number")
            << "9999000000000000"
            << "キューセンキューヒャクキュージューキューチョー";
        QTest::newRow("longer: digit by digit")
            << "12345678901234567"
            << "イチニサンヨンゴロクナナハチキューゼロイチニサンヨンゴロクナナ";
        QTest::newRow("leading zero: digit by digit") << "007"
                                                      << "ゼロゼロナナ";
        // One character that isn't a digit empties the whole answer; the 12 before it isn't read.
        QTest::newRow("not digits") << "12a"
                                    << "";
        QTest::newRow("full-width digits are not ASCII") << "３"
                                                         << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void readsNumbers() {
        QFETCH(QString, digits);
        QFETCH(QString, reading);
        QCOMPARE(japaneseNumber(digits), reading);
    }

    // Keeps the leading zero, as the digits after a decimal point need: 05 is ゼロゴ, not ゴ.
    void readsDecimalDigitsOneByOne() {
        QCOMPARE(japaneseDigits(u"05"), QStringLiteral("ゼロゴ"));
        QCOMPARE(japaneseDigits(u"5x"), QString());
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::JapaneseNumberTest)
#include "test_japanese_number.moc"
