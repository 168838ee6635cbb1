// Tests of QNT4Res: the system's name, and CP932 text measured and cut by bytes.
#include "core/platform/QNT4Res.h"
#include "core/platform/ShiftJis.h"
#include "support/TestMain.h"

#include <QSysInfo>
#include <QTest>

#include <limits>

namespace fareboard::test {

namespace {

// Checks the system name and the byte-wise length and cutting of CP932 text. Cutting uses
// one-based positions and returns only the bytes that exist within the requested range, so odd
// starts and counts give shorter or empty pieces, not errors. These two limits push the start and
// count to where adding them would overflow 32 bits. The last test joins both functions with the
// decoder, as a display cutting names in pairs would.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

} // namespace

class QNT4ResTest : public QObject {
    Q_OBJECT

private slots:
    void osInfoIsTheKernelNameAndRelease() {
        const QString info = QNT4Res::GetOsInfo();
        QCOMPARE(info, QStringLiteral("Linux ") + QSysInfo::kernelVersion());
        QVERIFY(info != QStringLiteral("Windows Vista"));
    }

    void countsBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("length");
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("full-width") << sjis::encodeLossy("停留所") << 6;
        QTest::newRow("half-width") << sjis::encodeLossy("ｶﾀｶﾅ") << 4;
        QTest::newRow("mixed, odd") << sjis::encodeLossy("駅ｶ") << 3;
        // The explicit size is needed: built from the literal alone, the array would stop at the
        // zero byte and have length 1.
        QTest::newRow("zero byte counts") << QByteArray("A\0B", 3) << 3;
    }
    void countsBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, length);
        QCOMPARE(QNT4Res::LenB_ASCII(bytes), length);
    }

    // "ABCDE" stands for the bytes of a five-byte name: the stop-name display cuts it in pairs.
    void takesTheBytesThatExist_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("piece");
        QTest::newRow("first pair") << 1 << 2 << QByteArray("AB");
        QTest::newRow("middle pair") << 3 << 2 << QByteArray("CD");
        QTest::newRow("last piece of an odd length") << 5 << 2 << QByteArray("E");
        QTest::newRow("just beyond the end") << 6 << 2 << QByteArray();
        // Start plus count exceeds the int32_t range, so the end of the piece cannot be found by a
        // plain 32-bit addition.
        QTest::newRow("far beyond the end") << kMax << kMax << QByteArray();
        QTest::newRow("more than there is") << 2 << kMax << QByteArray("BCDE");
        QTest::newRow("zero count") << 2 << 0 << QByteArray();
        QTest::newRow("negative count") << 2 << -1 << QByteArray();
        // The range covers positions 0 and 1, and only position 1 exists. The count is not shifted
        // to begin at the first real byte, which would give "AB".
        QTest::newRow("start 0 reaches byte 1") << 0 << 2 << QByteArray("A");
        QTest::newRow("start -1 reaches byte 1") << -1 << 3 << QByteArray("A");
        // Covers positions -5 and -4, ending before byte 1.
        QTest::newRow("negative start short of byte 1") << -5 << 2 << QByteArray();
        QTest::newRow("lowest start") << kMin << kMax << QByteArray();
    }
    void takesTheBytesThatExist() {
        QFETCH(int, start);
        QFETCH(int, count);
        QFETCH(QByteArray, piece);
        QCOMPARE(QNT4Res::MidB_ASCII("ABCDE", start, count), piece);
    }

    // A half-width character before a full-width one splits it across two pieces.
    void piecesOfAStopName() {
        const QByteArray name = sjis::encodeLossy("駅ﾊﾞｽ前");
        QCOMPARE(QNT4Res::LenB_ASCII(name), 7);
        QStringList pieces;
        // Starts at bytes 1, 3, 5 and 7. The name has seven bytes, so the fourth piece holds one
        // byte.
        for (int i = 1; i <= 4; ++i) {
            pieces << sjis::decode(QNT4Res::MidB_ASCII(name, 2 * i - 1, 2));
        }
        // 前 is 91 4F. Its lead byte ends the third piece and decodes to U+FFFD, and its trail byte
        // stands alone in the fourth, where 4F reads as the letter O.
        QCOMPARE(pieces, (QStringList{"駅", "ﾊﾞ", "ｽ\uFFFD", "O"}));
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::QNT4ResTest)

#include "test_qnt4res.moc"
