// Tests of the stop-name display's scroll, in virtual time.
#include "board/ChimeiCtl_E.h"
#include "core/stopname/ChimeiScroll.h"
#include "support/TestMain.h"
#include "support/VirtualScrollTime.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace fareboard::test {

namespace {

// Seven and eight cells: strips of 224 and 256 pixels that scroll.
const QString kSeven = u"中央公園入口前"_qs;
const QString kEight = u"市立病院東口通り"_qs;
constexpr int kFrame = 196;
// Speed 200 is one whole pixel per move, so tops are easy to tell.
constexpr int16_t kPixelPerMove = 200;

// A display on virtual time: the test moves the time and does what the timers would.
struct Rig {
    VirtualScrollTime time;
    ChimeiCtl_E element;

    Rig() {
        element.setScrollTime(&time);
        element.setSpeed(kPixelPerMove);
    }
    void wait(qint64 ms) {
        time.advance(ms);
        element.advanceScroll();
    }
    int top() { return element.Picture1().y(); }
    QTimer& timer(const char* name) { return *element.findChild<QTimer*>(QLatin1String(name)); }
};

ChimeiScroll::Extent sevenCells() {
    return {224, kFrame};
}

// The dots of a cell as the window shows them, its top-left dot at window pixel (x, y).
ChimeiDotRows windowDots(const QImage& window, int x, int y, QRgb lit) {
    ChimeiDotRows rows{};
    for (int j = 0; j < 16; ++j) {
        for (int i = 0; i < 16; ++i) {
            if (window.pixel(x + 2 * i, y + 2 * j) == lit) {
                rows[size_t(j)] |= uint16_t(1u << i);
            }
        }
    }
    return rows;
}

// What the display's window shows, the strip through the frame's inside, a pixel a dot
// whatever the screen's pixel ratio.
QImage shownWindow(ChimeiCtl_E& element) {
    QWidget& window = *element.Picture1().parentWidget();
    QImage image(window.size(), QImage::Format_RGB32);
    window.render(&image);
    return image;
}

} // namespace

// The scroll of long names: the virtual-time machine, then the display driving it.
class ChimeiScrollTest : public QObject {
    Q_OBJECT
private slots:
    void firstMoveComesAfterThePause();
    void passEndsAFrameAboveAndRestartsBelow();
    void slowStepsAddUp();
    void catchingUpAtOnceEqualsMoveByMove();
    void negativeWaitIsNoPause();
    void heldScrollCarriesOnWhereItStood();

    void longNameStartsBelowTheWindowAfterThePause();
    void passEndRestartsBelowTheWindow();
    void shortNameEndsTheScroll();
    void longNameDuringAScrollStartsFromTheCurrentTop();
    void emptyNameKeepsTheBlankStripMoving();
    void emptyThenLongAtOnceStartsBelow();
    void speedChangeActsFromTheNextMove();
    void waitChangeActsFromTheNextPause();
    void speedZeroBecomesOne();
    void timersDriveTheScrollWithoutBlocking();
    void longestNameShowsEveryCellInOrder();
    void cellsComingIntoViewKeepTheLookOfTheirName();
};

// Held while moving or pausing (a sound played to its end), the scroll stands still; let go,
// it carries on from where it stood, its next pause as much later.
void ChimeiScrollTest::heldScrollCarriesOnWhereItStood() {
    Rig rig;
    rig.element.setScrollStartWait(100);
    rig.element.SetChimei(kSeven);
    rig.wait(100 + 9);
    const int before = rig.top();
    QCOMPARE(before, kFrame - 10);
    rig.element.holdScroll();
    rig.element.holdScroll();
    rig.wait(3000);
    QCOMPARE(rig.top(), before);
    rig.element.resumeScroll();
    rig.wait(500);
    QCOMPARE(rig.top(), before); // still held by the outer hold
    rig.element.resumeScroll();
    rig.wait(5);
    QCOMPARE(rig.top(), before - 5);

    // Held in the pause between passes: the pause lasts as long again after the hold.
    ChimeiScroll scroll;
    ChimeiPace pace{kPixelPerMove, 1000};
    scroll.start(0, pace, kFrame);
    scroll.hold(400);
    QVERIFY(!scroll.advance(5000, pace, sevenCells()));
    scroll.resume(5000);
    QVERIFY(!scroll.advance(5599, pace, sevenCells()));
    QVERIFY(scroll.advance(5600, pace, sevenCells()));
    QCOMPARE(scroll.top(), kFrame - 1);
}

void ChimeiScrollTest::firstMoveComesAfterThePause() {
    ChimeiScroll scroll;
    ChimeiPace pace{kPixelPerMove, 1500};
    scroll.start(0, pace, kFrame);
    QVERIFY(!scroll.advance(1499, pace, sevenCells()));
    QCOMPARE(scroll.top(), kFrame);
    QVERIFY(scroll.isPausing());
    QVERIFY(scroll.advance(1500, pace, sevenCells()));
    QCOMPARE(scroll.top(), 195);
    QCOMPARE(scroll.phase(), ChimeiScroll::Phase::Moving);
    // A thousand moves a second.
    scroll.advance(1509, pace, sevenCells());
    QCOMPARE(scroll.top(), 186);
}

void ChimeiScrollTest::passEndsAFrameAboveAndRestartsBelow() {
    ChimeiScroll scroll;
    ChimeiPace pace{kPixelPerMove, 1500};
    scroll.start(0, pace, kFrame);
    // 616 moves carry the 224-pixel strip from 196 until its lower edge is 196 above the
    // window (top -420); the 616th, at 2115 ms, ends the pass.
    scroll.advance(2114, pace, sevenCells());
    QCOMPARE(scroll.top(), -419);
    scroll.advance(2115, pace, sevenCells());
    QCOMPARE(scroll.top(), kFrame);
    QCOMPARE(scroll.phase(), ChimeiScroll::Phase::Pause);
    QCOMPARE(scroll.pauseEnd(), 2116 + 1500);
    scroll.advance(3615, pace, sevenCells());
    QCOMPARE(scroll.top(), kFrame);
    scroll.advance(3616, pace, sevenCells());
    QCOMPARE(scroll.top(), 195);
}

void ChimeiScrollTest::slowStepsAddUp() {
    ChimeiScroll scroll;
    ChimeiPace pace{1, 0};
    scroll.start(0, pace, kFrame);
    // 0.005 pixel a move: the real position adds up, the top follows it rounded.
    scroll.advance(98, pace, sevenCells());
    QCOMPARE(scroll.top(), kFrame);
    scroll.advance(199, pace, sevenCells());
    QCOMPARE(scroll.top(), 195);
    QVERIFY(qAbs(scroll.position() - 195.0) < 1e-9);
}

void ChimeiScrollTest::catchingUpAtOnceEqualsMoveByMove() {
    ChimeiScroll atOnce;
    ChimeiScroll stepwise;
    ChimeiPace paceA{37, 250};
    ChimeiPace paceB = paceA;
    atOnce.start(0, paceA, kFrame);
    stepwise.start(0, paceB, kFrame);
    for (qint64 t = 0; t <= 60000; ++t) {
        stepwise.advance(t, paceB, sevenCells());
    }
    atOnce.advance(60000, paceA, sevenCells());
    QCOMPARE(atOnce.top(), stepwise.top());
    QCOMPARE(atOnce.position(), stepwise.position());
    QCOMPARE(atOnce.phase(), stepwise.phase());
}

void ChimeiScrollTest::negativeWaitIsNoPause() {
    ChimeiScroll scroll;
    ChimeiPace pace{kPixelPerMove, -1};
    scroll.start(1000, pace, kFrame);
    scroll.advance(1000, pace, sevenCells());
    QCOMPARE(scroll.top(), 195);
}

void ChimeiScrollTest::longNameStartsBelowTheWindowAfterThePause() {
    Rig rig;
    rig.element.SetChimei(kSeven);
    QVERIFY(rig.element.isScrolling());
    QCOMPARE(rig.element.Picture1().geometry(), QRect(-1, kFrame, 37, 224));
    QCOMPARE(rig.element.strip().height(), 224);
    QVERIFY(rig.element.strip().litCount(QRect(0, 192, 37, 32)) > 0);
    rig.wait(1499);
    QCOMPARE(rig.top(), kFrame);
    rig.wait(1);
    QCOMPARE(rig.top(), 195);
    rig.wait(9);
    QCOMPARE(rig.top(), 186);
}

void ChimeiScrollTest::passEndRestartsBelowTheWindow() {
    Rig rig;
    rig.element.SetChimei(kSeven);
    rig.wait(2114);
    QCOMPARE(rig.top(), -419);
    rig.wait(1);
    QCOMPARE(rig.top(), kFrame);
    // The pause is a single-shot timer; no frame is painted meanwhile.
    QVERIFY(rig.timer("ScrollPauseTimer").isActive());
    QCOMPARE(rig.timer("ScrollPauseTimer").interval(), 1501);
    QVERIFY(!rig.timer("ScrollFrameTimer").isActive());
    rig.wait(1500);
    QCOMPARE(rig.top(), kFrame);
    rig.wait(1);
    QCOMPARE(rig.top(), 195);
    QVERIFY(rig.timer("ScrollFrameTimer").isActive());
}

void ChimeiScrollTest::shortNameEndsTheScroll() {
    Rig rig;
    rig.element.SetChimei(kSeven);
    rig.wait(1600);
    rig.element.SetChimei(u"停留所"_qs);
    QVERIFY(!rig.element.isScrolling());
    QCOMPARE(rig.element.Picture1().geometry(), QRect(-1, 0, 37, 192));
    QVERIFY(rig.element.strip().litCount(QRect(0, 80, 37, 32)) > 0);
    QVERIFY(!rig.timer("ScrollFrameTimer").isActive());
    QVERIFY(!rig.timer("ScrollPauseTimer").isActive());
    rig.wait(5000);
    QCOMPARE(rig.top(), 0);
}

void ChimeiScrollTest::longNameDuringAScrollStartsFromTheCurrentTop() {
    Rig rig;
    rig.element.SetChimei(kSeven);
    rig.wait(1600);
    QCOMPARE(rig.top(), 95);
    rig.element.SetChimei(kEight);
    QCOMPARE(rig.element.Picture1().geometry(), QRect(-1, 95, 37, 256));
    QCOMPARE(rig.element.shownName(), kEight);
    // Only the new name scrolls, after its own pause.
    rig.wait(1499);
    QCOMPARE(rig.top(), 95);
    rig.wait(1);
    QCOMPARE(rig.top(), 94);
}

void ChimeiScrollTest::emptyNameKeepsTheBlankStripMoving() {
    Rig rig;
    rig.element.SetChimei(kSeven);
    rig.wait(1595);
    QCOMPARE(rig.top(), 100);
    rig.element.SetChimei(QString());
    QVERIFY(rig.element.strip().isBlank());
    QVERIFY(rig.element.isScrolling());
    // The scroll's next moves carry the blank strip on from where it was.
    rig.wait(10);
    QCOMPARE(rig.top(), 90);
    QCOMPARE(rig.element.strip().height(), 224);
    rig.element.SetChimei(kEight);
    QCOMPARE(rig.top(), 90);
    QVERIFY(rig.element.strip().litCount(QRect(0, 0, 37, 32)) > 0);
    rig.wait(1500);
    QCOMPARE(rig.top(), 89);
}

void ChimeiScrollTest::emptyThenLongAtOnceStartsBelow() {
    // Erasing and showing again in one go: the strip stood at 0 when the name came.
    Rig rig;
    rig.element.SetChimei(kSeven);
    rig.wait(1595);
    rig.element.SetChimei(QString());
    rig.element.SetChimei(kSeven);
    QCOMPARE(rig.top(), kFrame);
    rig.wait(1500);
    QCOMPARE(rig.top(), 195);
}

void ChimeiScrollTest::speedChangeActsFromTheNextMove() {
    Rig rig;
    rig.element.SetChimei(kSeven);
    rig.wait(1500);
    QCOMPARE(rig.top(), 195);
    // 50 moves are due but no timer has fired yet: they still go at the old speed.
    rig.time.advance(50);
    rig.element.setSpeed(400);
    QCOMPARE(rig.top(), 145);
    rig.wait(10);
    QCOMPARE(rig.top(), 125);
}

void ChimeiScrollTest::waitChangeActsFromTheNextPause() {
    Rig rig;
    rig.element.SetChimei(kSeven);
    rig.wait(500);
    rig.element.setScrollStartWait(100);
    // The pause under way keeps its 1500 ms.
    rig.wait(999);
    QCOMPARE(rig.top(), kFrame);
    rig.wait(1);
    QCOMPARE(rig.top(), 195);
    // The pass ends at 2115 ms; the next pause is the new one.
    rig.wait(615);
    QCOMPARE(rig.top(), kFrame);
    rig.wait(100);
    QCOMPARE(rig.top(), kFrame);
    rig.wait(1);
    QCOMPARE(rig.top(), 195);
}

void ChimeiScrollTest::speedZeroBecomesOne() {
    Rig rig;
    rig.element.setSpeed(0);
    QSignalSpy changes(&rig.element, &ChimeiCtl_E::PropertyChanged);
    rig.element.SetChimei(kSeven);
    rig.wait(1499);
    QCOMPARE(rig.element.Speed(), int16_t(0));
    rig.wait(1);
    QCOMPARE(rig.element.Speed(), int16_t(1));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toString(), u"Speed"_qs);
    rig.wait(200);
    QCOMPARE(rig.top(), 195);
}

void ChimeiScrollTest::timersDriveTheScrollWithoutBlocking() {
    ChimeiCtl_E element;
    element.setScrollStartWait(50);
    element.setSpeed(2000);
    QElapsedTimer call;
    call.start();
    element.SetChimei(kSeven);
    QVERIFY2(call.elapsed() < 200, "SetChimei returns at once");
    QCOMPARE(element.Picture1().y(), kFrame);
    auto* frameTimer = element.findChild<QTimer*>(u"ScrollFrameTimer"_qs);
    auto* pauseTimer = element.findChild<QTimer*>(u"ScrollPauseTimer"_qs);
    QVERIFY(pauseTimer->isActive() && pauseTimer->isSingleShot());
    QVERIFY(!frameTimer->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(element.Picture1().y() < kFrame, 3000);
    // Moving: at most one paint per display frame.
    QVERIFY(frameTimer->isActive());
    QVERIFY(frameTimer->interval() >= 16);
    element.SetChimei(u"停"_qs);
    QVERIFY(!frameTimer->isActive() && !pauseTimer->isActive());
    QCOMPARE(element.Picture1().y(), 0);
}

// The longest name a fare file holds, 32767 characters: one pass brings every cell through the
// window in order, each with the dots its character shows alone.
void ChimeiScrollTest::longestNameShowsEveryCellInOrder() {
    const QString cycle = u"停留所前東西南"_qs; // seven, so a cell out of place shows
    constexpr int kCells = 32767;
    constexpr int kCellPitch = 32;
    constexpr int kWindow = 192;
    // The window pixel of strip x 2, where every cell's first dot column is.
    constexpr int kFirstDotX = 1;
    constexpr int kStandingTop = 80;
    QList<ChimeiDotRows> alone;
    for (const QChar c : cycle) {
        ChimeiCtl_E single;
        single.SetChimei(QString(c));
        const QRgb lit = toQColor(single.ForeColor()).rgb();
        alone.append(windowDots(shownWindow(single), kFirstDotX, kStandingTop, lit));
        QVERIFY(alone.last() != ChimeiDotRows{});
    }
    QString name;
    for (int i = 0; i < kCells; ++i) {
        name += cycle[i % cycle.size()];
    }
    Rig rig;
    rig.element.setScrollStartWait(0);
    rig.element.SetChimei(name);
    const QRgb lit = toQColor(rig.element.ForeColor()).rgb();
    // Moves of five cells, so every cell stands wholly in the window once.
    constexpr int kStep = 5 * kCellPitch;
    int next = 1;
    while (next <= kCells && rig.top() > -kCells * kCellPitch) {
        const QImage window = shownWindow(rig.element);
        for (int k = qMax(1, -rig.top() / kCellPitch); k <= kCells; ++k) {
            const int top = rig.top() + (k - 1) * kCellPitch;
            if (top + kCellPitch > kWindow) {
                break;
            }
            if (top < 0 || k < next) {
                continue;
            }
            QCOMPARE(k, next);
            if (windowDots(window, kFirstDotX, top, lit) != alone[(k - 1) % cycle.size()]) {
                QFAIL(qPrintable(QStringLiteral("cell %1 shows the wrong dots").arg(k)));
            }
            ++next;
        }
        rig.wait(kStep);
    }
    QCOMPARE(next, kCells + 1);
}

// A long name's cells are drawn as they come into view, but in the colour, weight and faces the
// name was set with, as if all were drawn at once.
void ChimeiScrollTest::cellsComingIntoViewKeepTheLookOfTheirName() {
    // At a pixel a millisecond, the first move at once, the eighth cell is wholly in the
    // window, at its top, after 419 ms.
    constexpr int kEighthAtTop = kFrame + 7 * 32 - 1;
    const auto eighthCell = [](ChimeiCtl_E& element, OleColor colour) {
        const int top = element.Picture1().y() + 7 * 32;
        return windowDots(shownWindow(element), 1, top, toQColor(colour).rgb());
    };
    Rig plain;
    plain.element.setScrollStartWait(0);
    plain.element.SetChimei(kEight);
    plain.wait(kEighthAtTop);
    const ChimeiDotRows expected = eighthCell(plain.element, plain.element.ForeColor());
    QVERIFY(expected != ChimeiDotRows{});

    Rig changed;
    changed.element.setScrollStartWait(0);
    const OleColor colour = changed.element.ForeColor();
    changed.element.SetChimei(kEight);
    changed.element.setForeColor(0x0000FF);
    changed.element.setFontBold(true);
    changed.element.setFontMode(1);
    changed.wait(kEighthAtTop);
    QCOMPARE(eighthCell(changed.element, colour), expected);
}

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::ChimeiScrollTest)

#include "test_chimei_scroll.moc"
