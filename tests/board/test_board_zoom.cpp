// Tests of the board shown larger: its zoom drawn at the size, full screen, above other windows.
#include "board/BoardShowingTexts.h"
#include "board/ChimeiCtl_E.h"
#include "board/Form1.h"
#include "board/M_Degit.h"
#include "core/board/BoardLayout.h"
#include "core/board/BoardZoom.h"
#include "support/FakeChoosers.h"
#include "support/FakeClock.h"
#include "support/TestMain.h"
#include "support/VirtualScrollTime.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>

namespace fareboard::test {

namespace {

using namespace BoardLayout;

// One board window with fake services, shown at the top-left corner of the first screen.
struct Board {
    FakeChoosers choosers;
    FakeClock clock;
    Form1 form{choosers, clock};

    Board() {
        form.move(0, 0);
        form.shapeWindow();
        form.show();
    }
    // What the window shows of a rectangle of the board's layout, in device pixels.
    QImage shot(const QRect& layout) {
        const QRect face = form.faceRect();
        const int zoom = form.shownZoom();
        const QRect area(face.topLeft() + layout.topLeft() * zoom, layout.size() * zoom);
        return form.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    }
};

// A picture at a whole zoom by repeating each pixel: what pixel art looks like at that size.
QImage nearestNeighbour(const QImage& image, int zoom) {
    return image.scaled(image.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// The ground of a picture (its commonest colour) and the colour drawn on it (the commonest of
// those that stand out from the ground).
QList<QColor> solidColours(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    QList<QPair<int, QRgb>> byCount;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        byCount.append({it.value(), it.key()});
    }
    std::sort(byCount.begin(), byCount.end(), std::greater<>());
    const QColor ground(byCount.first().second);
    for (const auto& [count, rgb] : byCount) {
        const int dr = qRed(rgb) - ground.red();
        const int dg = qGreen(rgb) - ground.green();
        const int db = qBlue(rgb) - ground.blue();
        if (dr * dr + dg * dg + db * db >= 96 * 96) {
            return {ground, QColor(rgb)};
        }
    }
    return {ground, ground};
}

// How much of a picture is drawn on its ground: each pixel counts by how far its colour lies
// from the ground's toward the drawn one (1 for the drawn colour itself), and pixels between
// the two, neither near one nor the other, are the blends along the edges.
struct Drawing {
    double coverage = 0.0;
    int touched = 0;
    int blends = 0;
    double blendShare() const { return touched == 0 ? 0.0 : double(blends) / touched; }
};

Drawing drawing(const QImage& image, const QList<QColor>& solid) {
    const QColor ground = solid.first();
    const QColor drawn = solid.last();
    const double dr = drawn.red() - ground.red();
    const double dg = drawn.green() - ground.green();
    const double db = drawn.blue() - ground.blue();
    const double length = dr * dr + dg * dg + db * db;
    Drawing result;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            const double along =
                ((colour.red() - ground.red()) * dr + (colour.green() - ground.green()) * dg +
                 (colour.blue() - ground.blue()) * db) /
                length;
            const double t = std::clamp(along, 0.0, 1.0);
            result.coverage += t;
            result.touched += t > 0.15;
            result.blends += t > 0.15 && t < 0.85;
        }
    }
    return result;
}

} // namespace

class BoardZoomTest : public QObject {
    Q_OBJECT
private slots:
    void zoomSizesTheWindowItsShapeAndElements_data();
    void zoomSizesTheWindowItsShapeAndElements();
    void stopNameDotsAreSquaresOfTheZoom_data();
    void stopNameDotsAreSquaresOfTheZoom();
    void textsAreDrawnAtTheSize_data();
    void textsAreDrawnAtTheSize();
    void draggingKeepsWorkingZoomed();
    void aScrollingNameGoesOnAcrossZooms();

    void menuAndKeysSetTheShowing();
    void fullScreenOnTheLastScreen();
    void alwaysOnTopKeepsTheWindowWhereItWas();
};

void BoardZoomTest::zoomSizesTheWindowItsShapeAndElements_data() {
    QTest::addColumn<int>("zoom");
    for (int zoom = BoardZoom::kMin; zoom <= BoardZoom::kMax; ++zoom) {
        QTest::addRow("x%d", zoom) << zoom;
    }
}

void BoardZoomTest::zoomSizesTheWindowItsShapeAndElements() {
    QFETCH(int, zoom);
    Board board;
    board.form.setZoom(zoom);
    QCOMPARE(board.form.size(), kWindowSize * zoom);
    QCOMPARE(board.form.Degit(17).geometry(), BoardZoom::scaled(degitRect(17), zoom));
    QCOMPARE(board.form.lblSeiriNum(40).geometry(), BoardZoom::scaled(labelRect(40), zoom));
    QCOMPARE(board.form.ChimeiCtl().geometry(), BoardZoom::scaled(kChimeiCtl, zoom));
    // The corners are cut by the ellipse at the size: the shape is the one at x1, enlarged.
    QCOMPARE(board.form.mask(), roundedRegion(kWindowSize * zoom, kCornerEllipse * zoom));
    QVERIFY(!board.form.mask().contains(QPoint(zoom, zoom)));
    QVERIFY(board.form.mask().contains(QPoint(6 * zoom, 0)));
}

void BoardZoomTest::stopNameDotsAreSquaresOfTheZoom_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QString>("name");
    QTest::addRow("x2 a standing name") << 2 << QStringLiteral("市役所前");
    QTest::addRow("x3 a standing name") << 3 << QStringLiteral("市役所前");
    QTest::addRow("x3 a mark moved in its cell") << 3 << QStringLiteral("（北）。");
}

// The strip is pixel art: at a zoom every dot and every pixel of the frame is a square of
// zoom x zoom pixels, exactly the x1 display repeated.
void BoardZoomTest::stopNameDotsAreSquaresOfTheZoom() {
    QFETCH(int, zoom);
    QFETCH(QString, name);
    Board board;
    board.form.ChimeiCtl().SetChimei(name);
    const QImage atOne = board.shot(kChimeiCtl);
    board.form.setZoom(zoom);
    const QImage zoomed = board.shot(kChimeiCtl);
    QCOMPARE(zoomed.size(), atOne.size() * zoom);
    QCOMPARE(zoomed, nearestNeighbour(atOne, zoom));
    QVERIFY(board.form.ChimeiCtl().strip().litCount() > 0);
}

void BoardZoomTest::textsAreDrawnAtTheSize_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QRect>("area");
    const QRect lampTestCell = degitRect(1);
    const QRect label = labelRect(20);
    const QRect farePrint(70, 54, 59, 40); // "運" of the built-in face
    for (const int zoom : {2, 3}) {
        QTest::addRow("x%d lamp test", zoom) << zoom << lampTestCell;
        QTest::addRow("x%d ticket number", zoom) << zoom << label;
        QTest::addRow("x%d face print", zoom) << zoom << farePrint;
    }
}

// Segments, ticket numbers and the face's print are drawn by their faces at the size: as much
// of the area is drawn as at x1, enlarged, and only the edges are blends, a narrower share of
// it the larger the zoom. An enlarged x1 picture would keep (pixels repeated) or widen
// (smoothed) the share of blends.
void BoardZoomTest::textsAreDrawnAtTheSize() {
    QFETCH(int, zoom);
    QFETCH(QRect, area);
    Board board;
    board.form.setPicture(board.form.imgRes(0));
    board.form.resetCells(true);
    const QImage atOne = board.shot(area);
    board.form.setZoom(zoom);
    const QImage zoomed = board.shot(area);
    QCOMPARE(zoomed.size(), atOne.size() * zoom);

    const QList<QColor> solid = solidColours(atOne);
    const Drawing one = drawing(atOne, solid);
    const Drawing sized = drawing(zoomed, solid);
    QVERIFY(solid.first() != solid.last());
    QVERIFY(one.touched > 0 && one.blends > 0);
    const double grown = sized.coverage / (one.coverage * zoom * zoom);
    QVERIFY2(grown > 0.65 && grown < 1.4, qPrintable(QString::number(grown)));
    const double narrowed = sized.blendShare() / one.blendShare();
    QVERIFY2(narrowed < 0.8, qPrintable(QString::number(narrowed)));
    // The measure tells an enlarged picture from one drawn at the size.
    const QImage repeated = nearestNeighbour(atOne, zoom);
    const QImage smoothed =
        atOne.scaled(atOne.size() * zoom, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QVERIFY(drawing(repeated, solid).blendShare() / one.blendShare() > 0.95);
    QVERIFY(drawing(smoothed, solid).blendShare() / one.blendShare() > 0.95);
}

void BoardZoomTest::draggingKeepsWorkingZoomed() {
    Board board;
    board.form.setZoom(2);
    board.form.move(100, 100);
    const auto drag = [&](QPoint from) {
        const QPoint start = board.form.pos();
        QTest::mousePress(&board.form, Qt::LeftButton, {}, from);
        QTest::mouseMove(&board.form, from + QPoint(50, 30));
        QTest::mouseRelease(&board.form, Qt::LeftButton, {}, from + QPoint(50, 30));
        return board.form.pos() - start;
    };
    QCOMPARE(drag(QPoint(40, 244)), QPoint(50, 30));
    // A cell takes its own presses at its place at the size.
    QCOMPARE(drag(degitRect(12).center() * 2), QPoint(0, 0));
}

// A zoom changed while a long name scrolls keeps the strip where it had got to, its dots
// squares of the new zoom, and the scroll goes on in the display's own pixels.
void BoardZoomTest::aScrollingNameGoesOnAcrossZooms() {
    Board board;
    VirtualScrollTime time;
    ChimeiCtl_E& display = board.form.ChimeiCtl();
    display.setScrollTime(&time);
    display.setSpeed(200); // a pixel a move
    display.setScrollStartWait(0);
    display.SetChimei(QStringLiteral("市役所前行き循環線"));
    QVERIFY(display.isScrolling());
    const auto advance = [&](qint64 ms) {
        time.advance(ms);
        display.advanceScroll();
    };
    advance(100);
    const int top = display.Picture1().y();
    QVERIFY(top < 196);
    const QImage atOne = board.shot(kChimeiCtl);
    board.form.setZoom(3);
    QCOMPARE(display.Picture1().y(), top * 3);
    QCOMPARE(board.shot(kChimeiCtl), nearestNeighbour(atOne, 3));
    advance(10);
    QCOMPARE(display.Picture1().y(), (top - 10) * 3);
    board.form.setZoom(1);
    QCOMPARE(display.Picture1().y(), top - 10);
}

// The context menu and the keys share their actions; every change the user makes is told,
// for the file that keeps it.
void BoardZoomTest::menuAndKeysSetTheShowing() {
    Board board;
    board.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&board.form));
    QSignalSpy told(&board.form, &Form1::showingChanged);
    const std::unique_ptr<QMenu> menu = board.form.createContextMenu();
    const QList<QAction*> actions = menu->actions();
    const auto action = [&](const QString& name) { return menu->findChild<QAction*>(name); };
    auto* zoom3 = board.form.findChild<QAction*>(QStringLiteral("zoom3"));
    QVERIFY(actions.contains(zoom3));
    QCOMPARE(zoom3->text(), BoardShowingTexts::kZooms[2]);
    QVERIFY(board.form.findChild<QAction*>(QStringLiteral("zoom1"))->isChecked());

    zoom3->trigger();
    QCOMPARE(board.form.zoom(), 3);
    QCOMPARE(board.form.size(), kWindowSize * 3);
    QTest::keyClick(&board.form, Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(board.form.zoom(), 2);
    QVERIFY(board.form.findChild<QAction*>(QStringLiteral("zoom2"))->isChecked());

    // The chroma green of the backgrounds, and another colour from the colour chooser.
    action(QStringLiteral("background2"))->trigger();
    QCOMPARE(board.form.showing().background, BoardShowingTexts::kBackgrounds[1].colour);
    board.choosers.setColourResult(0x123456);
    action(QStringLiteral("otherBackground"))->trigger();
    QCOMPARE(board.form.showing().background, OleColor(0x123456));
    QVERIFY(action(QStringLiteral("screen1")));

    QCOMPARE(told.size(), 4);
    const auto last = told.last().first().value<BoardShowing>();
    QCOMPARE(last.zoom, 2);
    QCOMPARE(last.background, OleColor(0x123456));
    // Setting the showing from the program tells nothing.
    board.form.setShowing(BoardShowing{});
    QCOMPARE(told.size(), 4);
    QCOMPARE(board.form.size(), kWindowSize);
}

// Full screen on the last screen (the second of two): the board at the largest zoom the screen
// holds, centred on the background colour, the shape's corners in that colour; Esc puts the
// window back as it was.
void BoardZoomTest::fullScreenOnTheLastScreen() {
    Board board;
    board.form.setZoom(2);
    board.form.setBackground(BoardShowingTexts::kBackgrounds[1].colour);
    board.form.move(40, 30);
    board.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&board.form));
    QScreen* target = QGuiApplication::screens().last();
    const std::unique_ptr<QMenu> menu = board.form.createContextMenu();
    const QString last = QStringLiteral("screen%1").arg(QGuiApplication::screens().size());
    menu->findChild<QAction*>(last)->trigger();

    QTRY_COMPARE(board.form.geometry(), target->geometry());
    QVERIFY(board.form.isFullScreenShown());
    QCOMPARE(board.form.screen(), target);
    QCOMPARE(board.form.showing().screen, target->name());
    const int zoom = BoardZoom::fitting(target->geometry().size());
    const QRect face = board.form.faceRect();
    QCOMPARE(face,
             QRect(BoardZoom::centredIn(target->geometry().size(), zoom), kWindowSize * zoom));
    QCOMPARE(board.form.Degit(1).geometry().topLeft(),
             face.topLeft() + degitRect(1).topLeft() * zoom);
    QVERIFY(board.form.mask().isEmpty());
    const QImage shown = board.form.grab().toImage();
    const qreal ratio = shown.devicePixelRatio();
    const auto at = [&](QPoint point) {
        return shown.pixelColor((QPointF(point) * ratio).toPoint());
    };
    const QColor green = toQColor(BoardShowingTexts::kBackgrounds[1].colour);
    QCOMPARE(at(QPoint(0, 0)), green);
    QCOMPARE(at(face.topLeft()), green);
    QVERIFY(at(face.center()) != green);

    // From one screen to another, full screen all along.
    QScreen* first = QGuiApplication::screens().first();
    board.form.showFullScreenOn(first);
    QTRY_COMPARE(board.form.geometry(), first->geometry());
    board.form.showFullScreenOn(target);
    QTRY_COMPARE(board.form.geometry(), target->geometry());
    QVERIFY(board.form.isFullScreenShown());

    QTest::keyClick(&board.form, Qt::Key_Escape);
    QVERIFY(!board.form.isFullScreenShown());
    QTRY_COMPARE(board.form.size(), kWindowSize * 2);
    QTRY_COMPARE(board.form.pos(), QPoint(40, 30));
    QCOMPARE(board.form.mask(), roundedRegion(kWindowSize * 2, kCornerEllipse * 2));
    QCOMPARE(board.form.Degit(1).geometry(), BoardZoom::scaled(degitRect(1), 2));
}

void BoardZoomTest::alwaysOnTopKeepsTheWindowWhereItWas() {
    Board board;
    board.form.move(70, 50);
    QVERIFY(QTest::qWaitForWindowExposed(&board.form));
    board.form.findChild<QAction*>(QStringLiteral("alwaysOnTop"))->trigger();
    QVERIFY(board.form.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(board.form.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(board.form.isVisible());
    QCOMPARE(board.form.pos(), QPoint(70, 50));
    QVERIFY(board.form.showing().alwaysOnTop);
    board.form.setAlwaysOnTop(false);
    QVERIFY(!(board.form.windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(board.form.isVisible());
    // Full screen stays full screen, and leaving it still goes back to the place.
    board.form.showFullScreenOn(nullptr);
    board.form.setAlwaysOnTop(true);
    QVERIFY(board.form.isFullScreenShown());
    QTRY_COMPARE(board.form.geometry(), board.form.screen()->geometry());
    board.form.leaveFullScreen();
    QTRY_COMPARE(board.form.pos(), QPoint(70, 50));
    QVERIFY(board.form.windowFlags() & Qt::WindowStaysOnTopHint);
}

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::BoardZoomTest)

#include "test_board_zoom.moc"
