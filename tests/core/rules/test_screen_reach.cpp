// Where a restored window goes so that its title bar can be reached, decided without windows.
#include "core/rules/ScreenReach.h"
#include "support/TestMain.h"

#include <QTest>

namespace fareboard::test {

namespace {

// The panel's frame: 355 × 200 with a title bar of 24.
constexpr QSize kPanel(355, 200);
constexpr int kTitleBar = 24;
// The board's face, caught anywhere.
constexpr QSize kBoard(596, 244);
const QRect kWide(0, 0, 1280, 800);
// Two screens side by side as a scale of 2 on the left one sets them: a gap between.
const QList<QRect> kTwoScreens{QRect(0, 0, 640, 400), QRect(1280, 0, 1280, 800)};

} // namespace

// Each row gives the screens, a kept corner and a frame size, and the corner the window should
// get. The grip, a title bar or the whole face, decides whether the window can be caught where it
// was. If it cannot, the whole frame is moved, as far onto the nearest screen as it fits.
class ScreenReachTest : public QObject {
    Q_OBJECT
private slots:
    void places_data() {
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QPoint>("keptCorner");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<bool>("face"); // caught by its face, not by a title bar
        QTest::addColumn<QPoint>("restored");
        const QList<QRect> wide{kWide};
        QTest::newRow("wholly on the screen: kept")
            << wide << QPoint(925, 600) << kPanel << false << QPoint(925, 600);
        // 1280 - 1200 leaves exactly 80 columns of the title bar on the screen, the least that
        // counts as within reach.
        QTest::newRow("most of it off the right edge, its title bar within reach: kept")
            << wide << QPoint(1280 - 80, 300) << kPanel << false << QPoint(1200, 300);
        // The bar covers rows 776 to 799, the last 24 of the screen. The other 176 rows of the
        // frame may lie below it.
        QTest::newRow("below the bottom edge but its whole title bar: kept")
            << wide << QPoint(100, 800 - 24) << kPanel << false << QPoint(100, 776);
        // One column fewer than the row above, 79, is too little. Only x moves, to 925, since rows
        // 300 to 499 fit already.
        QTest::newRow("less of its title bar than can be caught: pulled whole onto the screen")
            << wide << QPoint(1280 - 79, 300) << kPanel << false << QPoint(1280 - 355, 300);
        // Twelve of the bar's 24 rows show across its full width, which is still not enough.
        QTest::newRow("its title bar half above the top edge: pulled down")
            << wide << QPoint(300, -12) << kPanel << false << QPoint(300, 0);
        QTest::newRow("kept on a larger screen: the nearest corner of this one")
            << wide << QPoint(1800, 1300) << kPanel << false << QPoint(1280 - 355, 800 - 200);
        QTest::newRow("left of and above every screen")
            << wide << QPoint(-2000, -50) << kPanel << false << QPoint(0, 0);
        QTest::newRow("kept before the scale doubled: onto the smaller screen")
            << QList<QRect>{QRect(0, 0, 640, 400)} << QPoint(925, 600) << kPanel << false
            << QPoint(640 - 355, 400 - 200);
        // Aligned to the right edge the frame would start at 400 - 596 = -196, so the left edge
        // wins. Downwards it fits, and 100 becomes 300 - 244 = 56.
        QTest::newRow("wider than the screen: its left edge and title bar on it")
            << QList<QRect>{QRect(0, 0, 400, 300)} << QPoint(900, 100) << QSize(596, 244) << false
            << QPoint(0, 56);
        // Aligned to the bottom it would start at 150 - 200 = -50, with its title bar out of
        // reach, so the top wins.
        QTest::newRow("taller than the screen: its title bar at the top")
            << QList<QRect>{QRect(0, 0, 400, 150)} << QPoint(10, 400) << kPanel << false
            << QPoint(10, 0);
        // The frame reaches 1355, so 75 columns of its bar are on the right screen, fewer than the
        // 80 needed. The left screen ends 360 columns before it.
        QTest::newRow("in the gap between two screens: onto the nearer one")
            << kTwoScreens << QPoint(1000, 100) << kPanel << false << QPoint(1280, 100);
        QTest::newRow("on the second screen: kept")
            << kTwoScreens << QPoint(2000, 500) << kPanel << false << QPoint(2000, 500);
        // With a title bar for its grip this window would be lost, as rows -45 to -22 lie above
        // the screen. Caught by its face, it has 476 × 199 showing.
        QTest::newRow("a face partly above and left of the screen: kept")
            << wide << QPoint(-120, -45) << kBoard << true << QPoint(-120, -45);
        // A patch of 60 × 100 shows, too narrow to catch, and the frame moves on both axes to
        // (684, 556).
        QTest::newRow("a face of which a sliver shows: pulled onto the screen")
            << wide << QPoint(1280 - 60, 700) << kBoard << true << QPoint(1280 - 596, 800 - 244);
        // With no screen to move onto, the corner must come back unchanged.
        QTest::newRow("no screen at all: kept")
            << QList<QRect>() << QPoint(5000, 5000) << kPanel << false << QPoint(5000, 5000);
    }
    void places() {
        QFETCH(QList<QRect>, screens);
        QFETCH(QPoint, keptCorner);
        QFETCH(QSize, frame);
        QFETCH(bool, face);
        const QRect kept(keptCorner, frame);
        // A title bar starts at the frame's own corner and runs its full width, so both rectangles
        // share x, y and width.
        const QRect grip = face ? kept : QRect(keptCorner, QSize(frame.width(), kTitleBar));
        QTEST(reachableFrameCorner({.frame = kept, .grip = grip}, screens), "restored");
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::ScreenReachTest)

#include "test_screen_reach.moc"
