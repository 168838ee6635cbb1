// Tests of Form1: the board window, its elements, faces and operations.
#include "board/CarriedFaces.h"
#include "board/Form1.h"
#include "board/M_Degit.h"
#include "core/board/BoardLayout.h"
#include "core/board/PanelPictures.h"
#include "core/platform/AppError.h"
#include "support/FakeChoosers.h"
#include "support/FakeClock.h"
#include "support/Shot.h"
#include "support/TestMain.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace fareboard::test {

namespace {

using namespace BoardLayout;

// One board window with fake services; what it tells of a cell's dialog is recorded.
struct Board {
    // The form is built from both fakes and sees what a test sets on them later, so they are
    // declared ahead of it: members are constructed in this order and destroyed in reverse, which
    // makes the form go before the services it uses.
    FakeChoosers choosers;
    FakeClock clock;
    Form1 form{choosers, clock};
    QList<bool> cellDialogShown;

    // The lambda keeps a pointer to this Board, so a Board has to stay where it was constructed.
    // Each emission appends one entry, which lets a test check the order as well as the number of
    // signals.
    Board() {
        QObject::connect(&form, &Form1::cellDialogShown,
                         [this](bool shown) { cellDialogShown.append(shown); });
    }
};

} // namespace

// Qt Test runs the private slots in the order declared, and runs a slot once per table row where a
// slot of the same name ending in _data stands beside it. Each test that needs a window builds its
// own Board, so no state passes from one test to the next. A failing QVERIFY or QCOMPARE returns
// from the function it stands in, so later checks there may rely on earlier ones.
class Form1Test : public QObject {
    Q_OBJECT
private slots:
    void windowAndHiddenElements();
    void spotPositionsOfTheTables_data();
    void spotPositionsOfTheTables();
    void everyCellAndLabelFollowsTheLayout();
    void outOfRangeIndexesRaiseSubscriptError();
    void cornersAreCutRound();

    void doubleClickCopiesTheDialogToAllCells_data();
    void doubleClickCopiesTheDialogToAllCells();
    void doubleClickWithoutUserSetDoesNothing();
    void cancelledDialogCopiesNothing();

    void clockTickShowsHourAndMinuteAsNumbers();

    void picturesHaveTheirSizeWindowsAndPrint_data();
    void picturesHaveTheirSizeWindowsAndPrint();
    void carriedFacesAreTheFacesDrawn();
    void faceIsShownPixelForPixel();
    void labelsCoverTheirPrintedNumbers();
    void shownLabelsStandInForTheBuiltInPrint();
    void facesFollowTheScreensRatio();

    void formInfoInTwips_data();
    void formInfoInTwips();
    void twipsOfHandMadeValues();
    void draggingTheFaceMovesTheWindow();
};

void Form1Test::windowAndHiddenElements() {
    Board board;
    QCOMPARE(board.form.size(), QSize(596, 244));
    QVERIFY(board.form.windowFlags() & Qt::FramelessWindowHint);

    // Index 0 exists beside cells 1 to 40 but stays hidden, which is why the loops over cells and
    // labels start at 1.
    QCOMPARE(board.form.Degit(0).geometry(), QRect(140, 2, 52, 20));
    // isHidden() looks at the element's own state. The window is not shown in this test, so
    // isVisible() would be false for every element and would prove nothing.
    QVERIFY(board.form.Degit(0).isHidden());
    QCOMPARE(board.form.lblSeiriNum(0).geometry(), QRect(79, 3, 52, 16));
    QCOMPARE(board.form.lblSeiriNum(0).text(), QStringLiteral("１"));
    QVERIFY(board.form.lblSeiriNum(0).isHidden());
    const QRect clock[] = {{363, 2, 26, 20}, {390, 2, 26, 20}};
    for (int i = 0; i < 2; ++i) {
        M_Degit& element = board.form.TimeDegit(i);
        QCOMPARE(element.objectName(), QStringLiteral("TimeDegit(%1)").arg(i));
        QCOMPARE(element.geometry(), clock[i]);
        QCOMPARE(element.Keta(), int16_t(2));
        QVERIFY(element.isHidden());
    }
    // The interval is in milliseconds, so this is one tick a second once the timer is started; a
    // new board leaves it stopped.
    QCOMPARE(board.form.Timer1().interval(), 1000);
    QVERIFY(!board.form.Timer1().isActive());

    // The last cell's layout: shift 1 and the value "1"; the others are plain defaults.
    QCOMPARE(board.form.Degit(40).Shift(), int16_t(1));
    QCOMPARE(board.form.Degit(40).Value(), DegitValue("1"));
    QCOMPARE(board.form.Degit(39).Shift(), int16_t(0));
    QCOMPARE(board.form.Degit(39).Value(), DegitValue(0));
}

// The positions are written out as numbers instead of being taken from degitRect() and
// labelRect(), so a wrong entry in the layout cannot agree with itself. The rows hold eight cells:
// 2 and 10 share x = 185, and 3, 19, 27 and 35 share x = 242. The spacing is not even, as cells 1,
// 2 and 3 stand at 129, 185 and 242, which is 56 and then 57 pixels apart.
void Form1Test::spotPositionsOfTheTables_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QPoint>("label");
    QTest::addColumn<QString>("caption");
    QTest::newRow("1") << 1 << QPoint(129, 47) << QPoint(129, 30) << "１";
    QTest::newRow("2") << 2 << QPoint(185, 47) << QPoint(186, 30) << "２";
    QTest::newRow("3") << 3 << QPoint(242, 47) << QPoint(240, 30) << "３";
    QTest::newRow("10") << 10 << QPoint(185, 86) << QPoint(184, 67) << "１０";
    QTest::newRow("14") << 14 << QPoint(411, 86) << QPoint(409, 67) << "１４";
    QTest::newRow("16") << 16 << QPoint(524, 86) << QPoint(522, 67) << "１６";
    QTest::newRow("19") << 19 << QPoint(242, 124) << QPoint(240, 106) << "１９";
    QTest::newRow("27") << 27 << QPoint(242, 163) << QPoint(241, 145) << "２７";
    QTest::newRow("30") << 30 << QPoint(411, 163) << QPoint(411, 145) << "３０";
    QTest::newRow("35") << 35 << QPoint(242, 202) << QPoint(241, 184) << "３５";
    QTest::newRow("40") << 40 << QPoint(524, 202) << QPoint(524, 184) << "４０";
}

void Form1Test::spotPositionsOfTheTables() {
    QFETCH(int, n);
    QFETCH(QPoint, cell);
    QFETCH(QPoint, label);
    QFETCH(QString, caption);
    Board board;
    // The lookup goes by object name, index in brackets included, so renaming the elements breaks
    // it. findChild() gives null for an unknown name, hence the check before either pointer is
    // used.
    auto* degit = board.form.findChild<M_Degit*>(QStringLiteral("Degit(%1)").arg(n));
    auto* lbl = board.form.findChild<QLabel*>(QStringLiteral("lblSeiriNum(%1)").arg(n));
    QVERIFY(degit && lbl);
    QCOMPARE(degit->geometry(), QRect(cell, QSize(52, 20)));
    QCOMPARE(lbl->geometry(), QRect(label, QSize(52, 16)));
    QCOMPARE(lbl->text(), caption);
    // Assistive tools read a label through this interface, so the name they get has to be the
    // caption on the board.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(lbl);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), caption);
}

void Form1Test::everyCellAndLabelFollowsTheLayout() {
    Board board;
    // The window has to be shown first, because isVisible() below is false for a child of a window
    // that is not.
    board.form.show();
    for (int n = 1; n <= kCellCount; ++n) {
        M_Degit& cell = board.form.Degit(n);
        QLabel& label = board.form.lblSeiriNum(n);
        // Comparing addresses proves that the index and the object name lead to the same element,
        // not merely to two that look alike.
        QCOMPARE(&cell, board.form.findChild<M_Degit*>(QStringLiteral("Degit(%1)").arg(n)));
        QCOMPARE(cell.geometry(), degitRect(n));
        QCOMPARE(label.geometry(), labelRect(n));
        // The label stands above its own cell.
        QVERIFY(label.geometry().bottom() < cell.geometry().top());
        // The labels are not aligned exactly with their cells: cell 3 starts at x = 242 and its
        // label at 240, the largest shift allowed here.
        QVERIFY(std::abs(label.x() - cell.x()) <= 2);
        QVERIFY(cell.isVisible() && label.isVisible());
        QCOMPARE(label.text(), fullWidthNumber(n));
        QCOMPARE(label.alignment(), Qt::AlignCenter);
        // OLE colours hold blue, green and red from the high byte down, so this is green at 128
        // with no red or blue.
        QCOMPARE(Form1::foreColor(label), OleColor(0x008000));
        // Without a filled background the face stays visible around the strokes of the number.
        QVERIFY(!label.autoFillBackground());
        QVERIFY(label.font().bold());
        // The size is set in pixels; a font sized in points would report -1 here.
        QCOMPARE(label.font().pixelSize(), 17);
    }
    QCOMPARE(fullWidthNumber(40), QStringLiteral("４０"));
}

void Form1Test::outOfRangeIndexesRaiseSubscriptError() {
    Board board;
    // Each call stands alone because the first throw would end a shared block. The indexes lie
    // just outside their ranges: 0 to 40 for cells and labels, 0 to 1 for the clock elements and 0
    // to 2 for the pictures. The setter is checked as well as the getters.
    const std::function<void()> outOfRange[] = {
        [&] { board.form.Degit(41); },    [&] { board.form.Degit(-1); },
        [&] { board.form.TimeDegit(2); }, [&] { board.form.lblSeiriNum(41); },
        [&] { board.form.imgRes(3); },    [&] { board.form.setImgRes(-1, QImage()); },
    };
    for (const auto& call : outOfRange) {
        try {
            call();
            // Reached when the call returned normally. QFAIL records the failure and returns from
            // the test; it does not throw, so the handler below cannot swallow it.
            QFAIL("no error raised");
        } catch (const AppError& error) {
            QCOMPARE(error.number(), ErrorNumber::SubscriptOutOfRange);
        }
    }
}

void Form1Test::cornersAreCutRound() {
    Board board;
    // Called directly, so the mask can be examined without showing the window.
    board.form.shapeWindow();
    const QRegion mask = board.form.mask();
    for (const QPoint corner : {QPoint(0, 0), QPoint(595, 0), QPoint(0, 243), QPoint(595, 243),
                                QPoint(1, 1), QPoint(3, 0), QPoint(592, 243)}) {
        QVERIFY2(!mask.contains(corner),
                 qPrintable(QStringLiteral("%1,%2 is inside").arg(corner.x()).arg(corner.y())));
    }
    // Together the two lists enclose the curve. Along the top edge (3, 0) is cut away and (6, 0)
    // is kept; on the diagonal (1, 1) is cut away and (2, 2) is kept. A clearly larger or smaller
    // radius fails one list or the other.
    for (const QPoint inside : {QPoint(298, 0), QPoint(0, 122), QPoint(595, 122), QPoint(298, 243),
                                QPoint(6, 0), QPoint(2, 2), QPoint(593, 241)}) {
        QVERIFY(mask.contains(inside));
    }
    // The shape is the same seen from every corner.
    QTransform mirror;
    // The scaling applies to a point first and the shift second, so x becomes 596 - x and y
    // becomes 244 - y, a half turn. A region is mapped by its edges, so pixel column 0 lands on
    // column 595. This compares the top left corner with the bottom right and the top right with
    // the bottom left.
    mirror.translate(596, 244).scale(-1, -1);
    QCOMPARE(mirror.map(mask), mask);
}

void Form1Test::doubleClickCopiesTheDialogToAllCells_data() {
    QTest::addColumn<int>("zeroMode");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("fillZero");
    QTest::addColumn<int>("expectedZeroMode");
    QTest::addColumn<int>("expectedShift");
    QTest::addColumn<int>("expectedFillZero");
    QTest::addColumn<QString>("litSeven"); // what cell 7, showing 70, lights
    QTest::newRow("shift 2") << 0 << 2 << 0 << 0 << 2 << 0 << "70";
    // Filling to three digits turns 70 into 070, which takes positions 1 to 3 of the four.
    QTest::newRow("zero mode 1, fill 3") << 1 << 0 << 3 << 1 << 0 << 3 << "070";
    // The dialog's own values are not checked; each cell's setters clamp them.
    QTest::newRow("out of range") << 7 << 9 << 9 << 0 << 3 << 4 << "0";
}

void Form1Test::doubleClickCopiesTheDialogToAllCells() {
    QFETCH(int, zeroMode);
    QFETCH(int, shift);
    QFETCH(int, fillZero);
    QFETCH(int, expectedZeroMode);
    QFETCH(int, expectedShift);
    QFETCH(int, expectedFillZero);
    QFETCH(QString, litSeven);
    Board board;
    board.form.show();
    // Each cell gets a value of its own, from 10 to 400, so a copy that carried the clicked cell's
    // value along with its settings would be noticed.
    for (int n = 1; n <= kCellCount; ++n) {
        board.form.Degit(n).setValue(n * 10);
    }
    // The answer has to be in place before the double-click, since the dialog opens and closes
    // inside that call.
    board.choosers.setDlg100Values(
        FakeChoosers::Dlg100Values{int16_t(zeroMode), int16_t(shift), int16_t(fillZero)});
    QList<bool> shownDuringDialog;
    // Takes a copy of the record while the dialog is open. Holding exactly one true at that moment
    // proves that the first signal precedes the dialog and that the false follows it.
    board.choosers.setDuringDlg100(
        [&](const FakeChoosers::Dlg100Call&) { shownDuringDialog = board.cellDialogShown; });

    M_Degit& clicked = board.form.Degit(5);
    QTest::mouseDClick(&clicked, Qt::LeftButton, {}, QPoint(10, 10));

    QCOMPARE(board.choosers.dlg100Calls().size(), 1);
    QCOMPARE(board.choosers.dlg100Calls().first().owner, &clicked);
    QCOMPARE(board.choosers.dlg100Calls().first().keta, int16_t(4));
    QCOMPARE(shownDuringDialog, QList<bool>{true});
    QCOMPARE(board.cellDialogShown, (QList<bool>{true, false}));
    // The loop includes the clicked cell and also cell 40, whose own shift of 1 from the layout is
    // overwritten like the others.
    for (int n = 1; n <= kCellCount; ++n) {
        const M_Degit& cell = board.form.Degit(n);
        QCOMPARE(cell.ZeroMode(), int16_t(expectedZeroMode));
        QCOMPARE(cell.Shift(), int16_t(expectedShift));
        QCOMPARE(cell.FillZero(), int16_t(expectedFillZero));
        QCOMPARE(cell.Value(), DegitValue(n * 10));
    }
    // Redrawn with the new settings: the value ends expectedShift positions from the right.
    const M_Degit& seven = board.form.Degit(7);
    QCOMPARE(seven.litText(), litSeven);
    // Counts from the left edge of the four digits. For the row with fill 3 the first lit position
    // is 1, the text 070 has three characters and the shift is 0, which gives 4; for shift 2 it is
    // 0 + 2 + 2. Trimming keeps blank positions out of the count.
    QCOMPARE(seven.layers().firstLitPosition + seven.layers().lit.trimmed().size() + expectedShift,
             4);
}

void Form1Test::doubleClickWithoutUserSetDoesNothing() {
    Board board;
    board.form.show();
    // The flag belongs to the single cell. With it off the double-click ends before anything is
    // announced, so the list stays empty, unlike after a cancelled dialog, which still sends its
    // true and false.
    board.form.Degit(3).setUserSet(false);
    QTest::mouseDClick(&board.form.Degit(3), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(board.choosers.dlg100Calls().isEmpty());
    QVERIFY(board.cellDialogShown.isEmpty());
}

void Form1Test::cancelledDialogCopiesNothing() {
    Board board;
    board.form.show();
    // An answer of 0 is the cancelled dialog. The values set next differ from the defaults, so a
    // board that ignored the answer would spread them and fail the loop below.
    board.choosers.setDlg100Answer(0);
    board.choosers.setDlg100Values(FakeChoosers::Dlg100Values{1, 2, 3});
    board.form.Degit(12).setValue(450);
    QTest::mouseDClick(&board.form.Degit(1), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(board.choosers.dlg100Calls().size(), 1);
    QCOMPARE(board.cellDialogShown, (QList<bool>{true, false}));
    // Starts at 2 because cell 1 is the one clicked, and the rule tested is that nothing reaches
    // the others.
    for (int n = 2; n <= kCellCount; ++n) {
        QCOMPARE(board.form.Degit(n).ZeroMode(), int16_t(0));
        QCOMPARE(board.form.Degit(n).FillZero(), int16_t(0));
        // Cell 40 keeps the shift of 1 it has from the layout.
        QCOMPARE(board.form.Degit(n).Shift(), int16_t(n == 40 ? 1 : 0));
    }
    QCOMPARE(board.form.Degit(12).litText(), QStringLiteral("450"));
}

void Form1Test::clockTickShowsHourAndMinuteAsNumbers() {
    Board board;
    board.clock.setNow(QDateTime(QDate(2024, 4, 1), QTime(9, 5, 30)));
    // Calling the handler directly gives the result at once, with no timer or event loop involved.
    board.form.Timer1_Timer();
    QCOMPARE(board.form.TimeDegit(0).Value(), DegitValue(9));
    QCOMPARE(board.form.TimeDegit(1).Value(), DegitValue(5));
    // The hour is handed over as a number, so nine o'clock lights a single digit with no leading
    // zero.
    QCOMPARE(board.form.TimeDegit(0).litText(), QStringLiteral("9"));

    // The timer itself drives the same handler once it is turned on.
    board.clock.setNow(QDateTime(QDate(2024, 4, 1), QTime(23, 59, 0)));
    // One millisecond replaces the usual second so that the test does not wait for a real tick.
    board.form.Timer1().setInterval(1);
    board.form.Timer1().start();
    // The timer fires from the event loop, which QTRY_COMPARE keeps running until the hour
    // arrives. One call of the handler sets hour and minute, so the minute can then be compared
    // directly.
    QTRY_COMPARE(board.form.TimeDegit(0).Value(), DegitValue(23));
    QCOMPARE(board.form.TimeDegit(1).Value(), DegitValue(59));
}

// The faces the program carries are the faces an unscaled session draws, pixel for pixel, and
// the board shows its faces as drawn for its screen, carried or not.
void Form1Test::carriedFacesAreTheFacesDrawn() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    // One scaled screen is enough to leave the pixel comparison out; the size of the carried faces
    // is checked either way.
    const bool scaled = std::any_of(screens.begin(), screens.end(), [](const QScreen* screen) {
        return screen->devicePixelRatio() != 1.0;
    });
    for (const PanelLight light : kCarriedFaceLights) {
        const QImage carried = carriedFace(light);
        QCOMPARE(carried.size(), QSize(596, 244));
        if (!scaled) {
            QVERIFY2(carried == drawPanelPicture(light), light == PanelLight::Off ? "OFF" : "ON1");
        }
    }
    Board board;
    const qreal ratio = board.form.devicePixelRatio();
    // Comparing two images looks at their pixels and not at their ratio, so the ratio needs this
    // check of its own.
    QCOMPARE(board.form.imgRes(1).devicePixelRatio(), ratio);
    QVERIFY(board.form.imgRes(1) == drawPanelPicture(PanelLight::On1, ratio));
}

void Form1Test::picturesHaveTheirSizeWindowsAndPrint_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("lit");
    QTest::newRow("imgRes(0) OFF") << 0 << false;
    QTest::newRow("imgRes(1) ON1") << 1 << true;
}

void Form1Test::picturesHaveTheirSizeWindowsAndPrint() {
    QFETCH(int, index);
    QFETCH(bool, lit);
    Board board;
    const QImage& held = board.form.imgRes(index);
    // 596 x 244 on the board, drawn with every device pixel of the screen.
    QCOMPARE(held.deviceIndependentSize(), QSizeF(596, 244));
    QCOMPARE(held.devicePixelRatio(), board.form.devicePixelRatio());
    // The pixel count grows with the ratio: at 1.25 the picture is 745 x 305 pixels and still
    // covers 596 x 244 on the board.
    QCOMPARE(held.size(), (QSizeF(596, 244) * held.devicePixelRatio()).toSize());
    // The third picture starts out empty; mdlModel's SetModelDefaults fills it later with the ON1
    // face.
    QVERIFY(board.form.imgRes(2).isNull());
    const Shot picture(held);

    // A black face inside a light frame.
    QVERIFY(picture.at({298, 2}).lightness() > 170);
    QVERIFY(picture.at({2, 122}).lightness() > 170);
    QVERIFY(picture.at({20, 122}).lightness() < 25);
    // The stop-name window is grey, lighter than the face.
    const QColor stopWindow = picture.at(kChimeiCtl.center());
    QVERIFY(stopWindow.lightness() > 30 && stopWindow.lightness() < 120);
    QVERIFY(stopWindow.saturation() < 30);

    for (int n = 1; n <= kCellCount; ++n) {
        // Under each cell a dark window with its unlit segments a little lighter.
        int darkest = 255;
        // Both extremes start at the opposite end of the range, so the first pixel read replaces
        // them.
        int lightest = 0;
        picture.forEach(degitRect(n), [&](const QColor& colour) {
            darkest = std::min(darkest, colour.lightness());
            lightest = std::max(lightest, colour.lightness());
        });
        QVERIFY2(lightest < 100, qPrintable(QString::number(n)));
        // A window of one flat colour would pass the limit above; the spread of 10 is what shows
        // that unlit segments are drawn in it.
        QVERIFY2(lightest - darkest >= 10, qPrintable(QString::number(n)));
        // The face measured above stays below 25, so this keeps the window distinguishable from
        // it.
        QVERIFY(darkest > 25);

        // The printed number: white, or pale green when lit.
        const QColor print = brightest(picture, labelRect(n));
        QVERIFY2(print.lightness() > 180, qPrintable(QString::number(n)));
        if (lit) {
            // Green has to lead both other channels clearly, while the lower limit on red keeps
            // the colour pale instead of a full green.
            QVERIFY(print.green() - print.red() > 40 && print.green() - print.blue() > 40);
            QVERIFY(print.red() > 120);
        } else {
            QVERIFY(std::abs(print.red() - print.green()) < 12);
            QVERIFY(std::abs(print.green() - print.blue()) < 12);
        }
    }
    // The big "運" of "運賃です" and the fare plate along the bottom are printed too.
    const QColor printColour = panelPrintColour(lit ? PanelLight::On1 : PanelLight::Off);
    // The area ends at x = 128, one pixel before cell 1 and its label, so no ticket number can
    // supply the colour.
    QVERIFY(contains(picture, QRect(70, 54, 59, 40), printColour));
    QVERIFY(brightest(picture, QRect(250, 224, 200, 12)).lightness() > 150);
}

void Form1Test::faceIsShownPixelForPixel() {
    Board board;
    board.form.setPicture(board.form.imgRes(1));
    const Shot shown(board.form);
    const Shot face(board.form.imgRes(1));
    // Without equal ratios the device pixels of the two shots would not correspond, and the
    // comparison below would mean nothing.
    QCOMPARE(shown.ratio, face.ratio);
    // Where no element covers it, the window shows its face's own device pixels, unscaled:
    // the print "運賃です", the frame and the fare plate.
    for (const QRect& area :
         {QRect(70, 54, 59, 160), QRect(0, 0, 596, 24), QRect(130, 222, 440, 22)}) {
        const Change change = largestChange(face, shown, area);
        QVERIFY2(change.lightness == 0,
                 qPrintable(QStringLiteral("%1,%2").arg(change.where.x()).arg(change.where.y())));
    }

    // A picture of the user's, 596 x 244 pixels of its own, fills the window at any ratio.
    QImage user(596, 244, QImage::Format_RGB32);
    // A colour that no built-in face has at these points shows that the user's picture was drawn;
    // (595, 243) is the window's last pixel, so the picture has to reach the very edge.
    user.fill(QColor(200, 30, 40));
    board.form.setPicture(user);
    const Shot withUser(board.form);
    for (const QPoint corner :
         {QPoint(20, 20), QPoint(575, 20), QPoint(20, 230), QPoint(595, 243)}) {
        QCOMPARE(withUser.at(corner), QColor(200, 30, 40));
    }
}

void Form1Test::labelsCoverTheirPrintedNumbers() {
    Board board;
    board.form.setPicture(board.form.imgRes(0));
    const OleColor printColour = fromQColor(panelPrintColour(PanelLight::Off));
    for (int n = 1; n <= kCellCount; ++n) {
        // With the print's own colour on the labels, what can still differ is the shape and place
        // of the strokes.
        Form1::setForeColor(board.form.lblSeiriNum(n), printColour);
    }
    // Taken from the picture itself and not from the window, so it holds the printed numbers
    // whatever the labels do.
    const Shot printed(board.form.imgRes(0));
    // Drawing a label over its own print in the print's colour changes only the edges of
    // the strokes (at most a quarter of print against face); a label off by one pixel
    // changes whole strokes. Checked in every device pixel, so at any ratio.
    constexpr int kEdgesOnly = 70;
    // Takes a new shot of the window at each call. The area joins the label's place in the layout
    // with the place it has now, so for a moved label both the uncovered print and the shifted
    // strokes are compared.
    const auto labelChange = [&](int n) {
        const QRect area = labelRect(n).united(board.form.lblSeiriNum(n).geometry());
        return largestChange(printed, Shot(board.form), area);
    };
    // The sample has numbers of one and two digits, from the first column (1, 9, 33), the middle
    // (20) and the last (40).
    for (int n : {1, 9, 20, 33, 40}) {
        const Change change = labelChange(n);
        QVERIFY2(change.lightness <= kEdgesOnly,
                 qPrintable(QStringLiteral("label %1 at %2,%3 (device)")
                                .arg(n)
                                .arg(change.where.x())
                                .arg(change.where.y())));
    }
    // The check sees a label one logical pixel off its print, either way.
    for (const QPoint offset : {QPoint(1, 0), QPoint(0, 1), QPoint(-1, 0)}) {
        QLabel& label = board.form.lblSeiriNum(20);
        // The move starts from the layout's position each time, so the offsets do not add up from
        // one round to the next.
        label.move(labelRect(20).topLeft() + offset);
        QVERIFY2(labelChange(20).lightness > kEdgesOnly,
                 qPrintable(QStringLiteral("offset %1,%2").arg(offset.x()).arg(offset.y())));
    }
}

void Form1Test::shownLabelsStandInForTheBuiltInPrint() {
    Board board;
    board.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board.form));
    QLabel& first = board.form.lblSeiriNum(1);
    board.form.lblSeiriNum(2).hide();
    first.setText(QString()); // the blank word of the "(無地)" formats
    // 128 lies between the dark face and the light print. With the first label blank, a bright
    // pixel in its area can come from the print alone.
    const auto printShows = [&](int n) {
        return brightest(Shot(board.form), labelRect(n)).lightness() > 128;
    };
    // Both built-in faces are tried, since each has its print in its own colour.
    for (int state : {0, 1}) {
        board.form.setPicture(board.form.imgRes(state));
        first.hide();
        QVERIFY(printShows(1));
        // A shown label replaces the printed number, whatever it says.
        first.show();
        QVERIFY(!printShows(1));
        // Only its own: the hidden label beside it leaves its number printed.
        QVERIFY(printShows(2));
    }
    // A picture of the user's is drawn as it is under the labels.
    QImage user(596, 244, QImage::Format_RGB32);
    user.fill(QColor(230, 230, 230));
    board.form.setPicture(user);
    // Label 1 is still shown and blank here. On a built-in face it would take the printed number
    // away, but the picture keeps its grey under it.
    QCOMPARE(Shot(board.form).at(labelRect(1).center()), QColor(230, 230, 230));
}

void Form1Test::facesFollowTheScreensRatio() {
    QScreen* primary = QGuiApplication::primaryScreen();
    QScreen* other = nullptr;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->devicePixelRatio() != primary->devicePixelRatio()) {
            other = screen;
        }
    }
    if (!other) {
        QSKIP("one pixel ratio on this screen set-up; tst_board_two_screens has two");
    }
    Board board;
    board.form.setPicture(board.form.imgRes(0));
    QImage user(596, 244, QImage::Format_RGB32);
    user.fill(Qt::darkBlue);
    // Puts a picture of the user's beside the built-in faces, to see that a change of screen
    // redraws the faces and leaves this one alone.
    board.form.setImgRes(2, user);

    board.form.move(primary->geometry().topLeft() + QPoint(20, 20));
    board.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board.form));
    // When the window's screen changes, the faces it holds already fit the new screen.
    qreal ratioOnArrival = 0;
    // windowHandle() is null until the native window exists, so this has to come after show(). The
    // slot reads the ratio at the moment of the signal, where a check made later could miss a late
    // redraw.
    connect(board.form.windowHandle(), &QWindow::screenChanged, this,
            [&] { ratioOnArrival = board.form.imgRes(0).devicePixelRatio(); });
    // The window starts on the primary screen, so each of the three rounds is a real change, once
    // back and twice across.
    for (QScreen* screen : {other, primary, other}) {
        board.form.move(screen->geometry().topLeft() + QPoint(20, 20));
        // The change of screen is delivered through the event loop, so the test has to wait for it
        // before reading any ratio.
        QTRY_COMPARE(board.form.screen(), screen);
        const qreal ratio = screen->devicePixelRatio();
        QCOMPARE(ratioOnArrival, ratio);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(board.form.imgRes(i).devicePixelRatio(), ratio);
            QCOMPARE(board.form.imgRes(i).deviceIndependentSize(), QSizeF(596, 244));
        }
        // The background is the OFF face drawn again; the user's picture stays as it was.
        QCOMPARE(board.form.Picture().cacheKey(), board.form.imgRes(0).cacheKey());
        // Equal cache keys mean that both images share the same data. That is stricter than equal
        // contents, because a redrawn or converted copy would have a new key.
        QCOMPARE(board.form.imgRes(2).cacheKey(), user.cacheKey());
        const Change change =
            largestChange(Shot(board.form.imgRes(0)), Shot(board.form), QRect(70, 54, 59, 160));
        QCOMPARE(change.lightness, 0);
    }
}

void Form1Test::formInfoInTwips_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<QPoint>("pixels");
    QTest::newRow("whole pixels") << 1500 << 3000 << QPoint(100, 200);
    // There are 15 twips to a pixel: 1507 / 15 is 100.47 and gives 100, 2992 / 15 is 199.47 and
    // gives 199.
    QTest::newRow("rounded to the nearest") << 1507 << 2992 << QPoint(100, 199);
    // 1508 / 15 is 100.53 and goes up to 101. -22 / 15 is -1.47 and gives -1, where rounding down
    // would give -2.
    QTest::newRow("rounded, negative") << 1508 << -22 << QPoint(101, -1);
    QTest::newRow("origin") << 0 << 0 << QPoint(0, 0);
}

void Form1Test::formInfoInTwips() {
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(QPoint, pixels);
    Board board;
    board.form.SetFormInfo(FormInfo{left, top});
    QCOMPARE(board.form.pos(), pixels);
    // The twips are worked out from the window's pixel position, so a value between pixels does
    // not come back as it was set: 1507 is read as 1500 and 2992 as 2985.
    QCOMPARE(board.form.GetFormInfo(), (FormInfo{pixels.x() * 15, pixels.y() * 15}));

    board.form.move(37, 12);
    // A move that bypasses SetFormInfo counts too: 37 x 15 is 555 and 12 x 15 is 180.
    QCOMPARE(board.form.GetFormInfo(), (FormInfo{555, 180}));
}

void Form1Test::twipsOfHandMadeValues() {
    // Any 32-bit value of a hand-made settings file has a pixel, and back.
    QCOMPARE(pixelsFromTwips(INT32_MAX), 143165576);
    // The quotient is -143165576.53, so the nearest pixel is one further from zero than at the
    // positive end, where it is 143165576.47.
    QCOMPARE(pixelsFromTwips(INT32_MIN), -143165577);
    // 200000000 x 15 is 3000000000, beyond the 32-bit range, so the result stops at the limit
    // instead of wrapping round to a negative position.
    QCOMPARE(twipsFromPixels(200000000), INT32_MAX);
    QCOMPARE(twipsFromPixels(-200000000), INT32_MIN);
}

void Form1Test::draggingTheFaceMovesTheWindow() {
    Board board;
    board.form.move(100, 100);
    board.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board.form));
    // Returns how far the window travelled, so the drags can follow one another without moving it
    // back.
    const auto drag = [&](Qt::MouseButton button, QPoint from) {
        const QPoint start = board.form.pos();
        QTest::mousePress(&board.form, button, {}, from);
        QTest::mouseMove(&board.form, from + QPoint(50, 30));
        // The points are relative to the window. Once it has followed the move, the same point
        // lies further along on the screen, and a release that moved the window again would show
        // up as a larger distance.
        QTest::mouseRelease(&board.form, button, {}, from + QPoint(50, 30));
        return board.form.pos() - start;
    };
    // The same point that the picture test finds to be bare black face, with no element over it.
    const QPoint face(20, 122);
    QCOMPARE(drag(Qt::LeftButton, face), QPoint(50, 30));
    QCOMPARE(drag(Qt::RightButton, face), QPoint(0, 0));
    // A shown label takes its own presses; a hidden one leaves the printed number to the face.
    const QPoint number = labelRect(12).center();
    QCOMPARE(drag(Qt::LeftButton, number), QPoint(0, 0));
    board.form.lblSeiriNum(12).hide();
    QCOMPARE(drag(Qt::LeftButton, number), QPoint(50, 30));
}

} // namespace fareboard::test

// The class with Q_OBJECT is declared in a .cpp, so the code moc generates for it has to be
// included below; without it the test does not link.
FAREBOARD_TEST_MAIN(fareboard::test::Form1Test)

#include "test_form1.moc"
