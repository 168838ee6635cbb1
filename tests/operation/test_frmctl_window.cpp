// Tests of the panel's window: its controls' places, faces and colours.
#include "PanelFixture.h"

#include "operation/DigitWheel.h"
#include "operation/EntryFrame.h"
#include "operation/frmCtlKeys.h"
#include "operation/frmCtlLayout.h"
#include "operation/frmCtlTexts.h"
#include "support/TestMain.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

namespace fareboard::test {

namespace {

namespace texts = frmCtlTexts;
namespace layout = frmCtlLayout;

// Turns a layout constant into the QColor that palettes and grabbed pixels hold, so expected and
// actual values compare as one type.
QColor colourOf(OleColor colour) {
    return toQColor(colour);
}

} // namespace

// Checks the panel against its layout tables, its key tips and its reaction to mouse and keyboard.
// Slots with a matching _data function run once for each row, and Qt Test calls init and cleanup
// around each of those runs, so a click, a route or an erased readout in one run cannot reach the
// next. Most slots drive the panel through PanelFixture and read the result from labels, recorded
// sounds or grabbed pixels.
class FrmCtlWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_f = std::make_unique<PanelFixture>(); }
    // Runs even when a check has failed and left the slot early, so the panel is destroyed before
    // the next fixture is built.
    void cleanup() { m_f.reset(); }

    // A pressed toggle is lit in the readout's orange, a released one keeps the button face:
    // the backlight buttons and "表示消去" read at a glance.
    void pressedTogglesAreLit() {
        PanelFixture& f = *m_f;
        const auto face = [&f](const char* name) {
            QWidget& button = f.control(name);
            // Above the caption, inside the border.
            return button.grab().toImage().pixelColor(button.width() / 2, 4);
        };
        // A range instead of one exact colour, so shading by the style does not matter. An orange
        // of (255, 128, 0) passes; a grey of (192, 192, 192) fails on red and blue, and a pure
        // yellow of (255, 255, 0) fails on green.
        const auto lit = [](const QColor& colour) {
            return colour.red() > 200 && colour.green() > 80 && colour.green() < 200 &&
                   colour.blue() < 80;
        };
        QVERIFY(lit(face("Option4(0)")));
        QVERIFY(!lit(face("Option4(1)")));
        // Not being orange is too weak a check, since a black face would pass it too; the released
        // face must also be light.
        QVERIFY(face("Option4(1)").lightness() > 180);
        f.click("Option4(1)");
        QVERIFY(lit(face("Option4(1)")));
        // Only Option4(1) was clicked, so this shows that pressing one backlight button releases
        // the other.
        QVERIFY(!lit(face("Option4(0)")));

        // Check1 ignores presses until a route is set, as keysOfDisabledControlsDoNothing shows,
        // so the route has to come before the click.
        f.writeNumberedRoute("10", 10);
        f.setRoute("10", "1");
        QVERIFY(!lit(face("Check1")));
        f.click("Check1");
        QVERIFY(lit(face("Check1")));
    }

    void everyControlStandsAtItsPlace() {
        for (const layout::Place& place : layout::kPlaces) {
            const QString name = place.name.toString();
            const QWidget& widget = m_f->control(name);
            // An empty parent in the table means that the control sits directly on the panel,
            // whose object name is frmCtl.
            const QString parent =
                place.parent.isEmpty() ? QStringLiteral("frmCtl") : place.parent.toString();
            // geometry() is relative to the parent, so the right rectangle inside the wrong frame
            // would still match; the parent is therefore checked as well.
            QCOMPARE(widget.parentWidget()->objectName(), parent);
            QCOMPARE(widget.geometry(), place.rect);
        }
    }

    void windowIsAFixedToolDialogWithACloseBox() {
        frmCtl& panel = m_f->panel;
        const Qt::WindowFlags flags = panel.windowFlags();
        // Window types share bits: Qt::Tool contains those of Qt::Dialog, so a plain bit test
        // would accept an ordinary dialog. Masking out the hints and comparing the whole type
        // tells them apart.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(panel.minimumSize(), QSize(353, 173));
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(panel.maximumSize(), QSize(353, 173));
        const QImage shot = panel.grab().toImage();
        // In a window of 353 by 173 the last row is 172 and the last column 352, so these two
        // points lie just inside the bottom and right edges and show that the black ground reaches
        // that far.
        QCOMPARE(shot.pixelColor(180, 171), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(350, 100), QColor(Qt::black));
    }

    void controlsCarryTheirFacesAndColours_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        // Names the palette entry in which a row's colour is looked up: Button for keys,
        // WindowText for captions and readouts, Window for grounds.
        QTest::addColumn<QPalette::ColorRole>("role");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("digit key")
            << "CommandButton1(5)"
            << "IPAPGothic" << 15.75 << true << QPalette::Button << colourOf(layout::kDigitKeyBack);
        QTest::newRow("route key")
            << "CommandButton1(10)"
            << "IPAPGothic" << 8.25 << false << QPalette::Button << colourOf(layout::kYellow);
        QTest::newRow("readout") << "Label2(0)"
                                 << "IPAGothic" << 14.25 << false << QPalette::WindowText
                                 << colourOf(layout::kReadoutText);
        QTest::newRow("wheel") << "List3(2)"
                               << "IPAGothic" << 12.75 << false << QPalette::Window
                               << QColor(Qt::black);
        QTest::newRow("step") << "Command2(1)"
                              << "IPAPGothic" << 9.0 << false << QPalette::Button
                              << colourOf(layout::kYellow);
        QTest::newRow("announcements")
            << "grpM_Tape"
            << "IPAPGothic" << 9.0 << false << QPalette::WindowText << colourOf(layout::kYellow);
        QTest::newRow("panel") << "Frame6"
                               << "IPAPGothic" << 9.0 << false << QPalette::Window
                               << QColor(Qt::black);
    }
    void controlsCarryTheirFacesAndColours() {
        QFETCH(QString, name);
        QFETCH(QPalette::ColorRole, role);
        const QWidget& widget = m_f->control(name);
        // QFontInfo reports the font really in use, while widget.font() holds the one asked for. A
        // machine without the IPA fonts therefore fails on the family instead of passing with a
        // substitute.
        const QFontInfo face(widget.font());
        QTEST(face.family(), "family");
        QTEST(widget.font().pointSizeF(), "points");
        QTEST(widget.font().bold(), "bold");
        // The Active group is named because a widget that is disabled or in an inactive window
        // would otherwise answer from another group.
        QTEST(widget.palette().color(QPalette::Active, role), "colour");
    }

    void announcementGroupIsGreyWithYellowCaption() {
        const QImage shot = m_f->control("grpM_Tape").grab().toImage();
        QCOMPARE(shot.pixelColor(83, 2), colourOf(layout::kTapeGroupBack)); // beside the caption
        // Where the glyphs fall depends on the font, so the top 16 rows are searched and a single
        // clearly yellow pixel is enough.
        bool yellowCaption = false;
        for (int x = 0; x < shot.width(); ++x) {
            for (int y = 0; y < 16; ++y) {
                const QColor pixel = shot.pixelColor(x, y);
                yellowCaption |= pixel.red() > 200 && pixel.green() > 200 && pixel.blue() < 80;
            }
        }
        QVERIFY(yellowCaption);
    }

    // The keys' rounded shapes cut their corners: the frame shows through there.
    void keysAreCutRound() {
        QWidget& frame = m_f->control("Frame1(1)");
        // The frame is grabbed, not the single keys, because only the frame's picture shows what
        // lies behind a cut corner.
        const QImage shot = frame.grab().toImage();
        for (int i = 0; i < 12; ++i) {
            const QRect key = layout::keyRect(i);
            QCOMPARE(shot.pixelColor(key.topLeft() + QPoint(1, 1)), QColor(Qt::black));
            // QRect::bottomRight() is the last pixel inside the rectangle: a key 20 wide starting
            // at x = 10 gives 29. The pixel tested thus belongs to the key's own corner.
            QCOMPARE(shot.pixelColor(key.bottomRight()), QColor(Qt::black));
            // Without this check a key that was not painted at all would pass, since its whole
            // area would be as black as the corners.
            QVERIFY(shot.pixelColor(key.topLeft() + QPoint(4, 4)) != QColor(Qt::black));
        }
    }

    void wheelsHoldTheTenDigitsOneAtATime() {
        // The wheels wait for their frame; it comes to the front as the user brings it.
        QVERIFY(m_f->panel.findChildren<DigitWheel*>().isEmpty());
        QTest::mouseDClick(&m_f->control("Frame1(1)"), Qt::LeftButton, {}, QPoint(5, 170));
        // Lets events still queued by the swap run before the wheels are looked up and their
        // visibility is checked.
        QCoreApplication::processEvents();
        const QList<DigitWheel*> wheels = m_f->panel.findChildren<DigitWheel*>();
        QCOMPARE(wheels.size(), 8);
        QVERIFY(std::all_of(wheels.begin(), wheels.end(),
                            [](const DigitWheel* wheel) { return wheel->isVisible(); }));
        for (const QString& name : {QStringLiteral("List2(0)"), QStringLiteral("List2(4)"),
                                    QStringLiteral("List3(0)"), QStringLiteral("List3(2)")}) {
            auto& wheel = m_f->control<DigitWheel>(name);
            QCOMPARE(wheel.count(), 10);
            for (int digit = 0; digit < 10; ++digit) {
                QCOMPARE(wheel.item(digit)->text(), QString::number(digit));
            }
            QVERIFY(wheel.selectedItems().isEmpty());
            QCOMPARE(wheel.selectedDigit(), QString());
            // An item as high as the viewport leaves room for exactly one digit at a time.
            QCOMPARE(wheel.visualItemRect(wheel.item(0)).height(), wheel.viewport()->height());
            // One notch turns one digit; turning selects nothing.
            QWheelEvent notch(QPointF(5, 5), wheel.viewport()->mapToGlobal(QPointF(5, 5)), QPoint(),
                              QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(wheel.viewport(), &notch);
            // An angle delta of -120 is one standard notch towards the user, so the wheel moves
            // from row 0 to row 1. The event goes to the viewport, where item views receive their
            // wheel input.
            QCOMPARE(wheel.indexAt(QPoint(5, 5)).row(), 1);
            QVERIFY(wheel.selectedItems().isEmpty());
        }
    }

    void doubleClickSwapsTheEntryFrames() {
        PanelFixture& f = *m_f;
        QCOMPARE(f.panel.EntryMode(), int16_t(0));
        // Frame numbers run opposite to EntryMode: mode 0 has Frame1(1), the keypad, in front, and
        // mode 1 has Frame1(0), the wheels. Each double click below must go to the frame then in
        // front.
        QCOMPARE(frontFrame(), 1);
        QTest::mouseDClick(&f.control("Frame1(1)"), Qt::LeftButton, {}, QPoint(5, 170));
        QCOMPARE(f.panel.EntryMode(), int16_t(1));
        QCOMPARE(frontFrame(), 0);
        QTest::mouseDClick(&f.control("Frame1(0)"), Qt::LeftButton, {}, QPoint(5, 170));
        QCOMPARE(f.panel.EntryMode(), int16_t(0));
        QCOMPARE(frontFrame(), 1);
    }

    void everyKeyedControlShowsItsKey_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("keys");
        for (int digit = 0; digit <= 9; ++digit) {
            QTest::addRow("%d", digit)
                << QStringLiteral("CommandButton1(%1)").arg(digit) << QString::number(digit);
        }
        QTest::newRow("系統") << "CommandButton1(10)"
                              << "K";
        QTest::newRow("区間") << "CommandButton1(11)"
                              << "S";
        QTest::newRow("リセット, keypad") << "Command1(1)"
                                          << "Enter";
        // Both reset buttons name Enter; which of them it presses depends on the frame in front,
        // as keysFollowTheFrameInFront checks.
        QTest::newRow("リセット, wheels") << "Command1(0)"
                                          << "Enter";
        QTest::newRow("データ送り") << "Command2(1)"
                                    << "→ / PageDown";
        QTest::newRow("データ戻し") << "Command2(0)"
                                    << "← / PageUp";
        QTest::newRow("表示消去") << "Check1"
                                  << "E";
        QTest::newRow("送り") << "cmdTapeNext"
                              << "N";
        QTest::newRow("戻し") << "cmdTapeBack"
                              << "B";
    }
    void everyKeyedControlShowsItsKey() {
        QFETCH(QString, control);
        QFETCH(QString, keys);
        // The expected text is built by the same keyTip the texts offer, so the rows fix the key
        // names and not the wording around them.
        QCOMPARE(m_f->control(control).toolTip(), texts::keyTip(keys));
    }

    void keysPressTheirControls_data() {
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<QString>("control");
        for (int digit = 0; digit <= 9; ++digit) {
            // Qt numbers its digit keys consecutively, so Key_0 + 7 is Key_7.
            QTest::addRow("%d", digit) << QKeyCombination(Qt::Key(Qt::Key_0 + digit))
                                       << QStringLiteral("CommandButton1(%1)").arg(digit);
        }
        // A keypad key arrives with KeypadModifier and is thus a different combination from the
        // plain digit; both must reach the same button.
        QTest::newRow("keypad 7") << QKeyCombination(Qt::KeypadModifier, Qt::Key_7)
                                  << "CommandButton1(7)";
        QTest::newRow("K") << QKeyCombination(Qt::Key_K) << "CommandButton1(10)";
        QTest::newRow("S") << QKeyCombination(Qt::Key_S) << "CommandButton1(11)";
        QTest::newRow("Return") << QKeyCombination(Qt::Key_Return) << "Command1(1)";
        // Qt has two codes here: Key_Return for the main key and Key_Enter for the one on the
        // keypad.
        QTest::newRow("Enter") << QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter)
                               << "Command1(1)";
        QTest::newRow("Right") << QKeyCombination(Qt::Key_Right) << "Command2(1)";
        QTest::newRow("PageDown") << QKeyCombination(Qt::Key_PageDown) << "Command2(1)";
        QTest::newRow("Left") << QKeyCombination(Qt::Key_Left) << "Command2(0)";
        QTest::newRow("PageUp") << QKeyCombination(Qt::Key_PageUp) << "Command2(0)";
        QTest::newRow("E") << QKeyCombination(Qt::Key_E) << "Check1";
        QTest::newRow("N") << QKeyCombination(Qt::Key_N) << "cmdTapeNext";
        QTest::newRow("B") << QKeyCombination(Qt::Key_B) << "cmdTapeBack";
    }
    void keysPressTheirControls() {
        QFETCH(QKeyCombination, key);
        QFETCH(QString, control);
        PanelFixture& f = *m_f;
        f.writeNumberedRoute("10", 10);
        // With no route the step buttons and Check1 are locked. Starting at the third of ten stops
        // unlocks them and leaves room to step both ways.
        f.setRoute("10", "3");
        QSignalSpy clicks(&f.button(control), &QAbstractButton::clicked);
        int otherClicks = 0;
        for (QAbstractButton* button : f.panel.findChildren<QAbstractButton*>()) {
            if (button->objectName() != control) {
                // Counts clicks on the other buttons, so a key that presses two controls fails.
                // The lambda refers to a local variable, which holds because clicks are sent only
                // within this slot and cleanup then destroys the buttons.
                connect(button, &QAbstractButton::clicked, this, [&] { ++otherClicks; });
            }
        }
        // From wherever the focus is on the panel.
        f.control("List2(0)").setFocus();
        QTest::keyClick(&f.panel, key.key(), key.keyboardModifiers());
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(otherClicks, 0);
    }

    // The board window takes the panel's keys; the options dialog, where texts are typed,
    // does not.
    void boardWindowTakesThePanelsKeys() {
        PanelFixture& f = *m_f;
        f.board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.board));
        f.board.activateWindow();
        // Key handling can depend on which window is active, so the keys wait until the board
        // really is.
        QVERIFY(QTest::qWaitForWindowActive(&f.board));
        for (const Qt::Key key : {Qt::Key_K, Qt::Key_4, Qt::Key_2}) {
            QTest::keyClick(&f.board, key);
        }
        QCOMPARE(f.label("Label2(0)"), QString("42"));
        f.dialog.show();
        f.dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
        QTest::keyClick(&f.dialog, Qt::Key_5);
        // The keypad still aims at the route label after K, so an unchanged 42 shows that the
        // dialog's 5 did not reach the panel.
        QCOMPARE(f.label("Label2(0)"), QString("42"));
    }

    // A key does what a click does: sound first, then the key's own work.
    void digitKeyClicksAndFillsTheLabel() {
        PanelFixture& f = *m_f;
        // K has to come first: the keypad starts out aimed at the section, and K turns it to the
        // route shown in Label2(0).
        QTest::keyClick(&f.panel, Qt::Key_K);
        QTest::keyClick(&f.panel, Qt::Key_4);
        QTest::keyClick(&f.panel, Qt::Key_2);
        QCOMPARE(f.label("Label2(0)"), QString("42"));
        // One sound for each key, K included.
        QCOMPARE(f.sound.plays().size(), 3);
        QCOMPARE(f.sound.plays().last().path, PanelFixture::slotPath(1));
    }

    void keysOfDisabledControlsDoNothing() {
        PanelFixture& f = *m_f;
        f.writeNumberedRoute("10", 10);
        QTest::keyClick(&f.panel, Qt::Key_Right); // no route yet: the step buttons are locked
        QTest::keyClick(&f.panel, Qt::Key_E);
        QVERIFY(f.sound.plays().isEmpty());
        QVERIFY(!f.button("Check1").isChecked());
        f.setRoute("10", "3");
        QTest::keyClick(&f.panel, Qt::Key_E); // erased: the entry frames and steps are locked
        // Drops the sounds recorded so far, so the check below counts the three locked keys alone.
        f.sound.clear();
        QTest::keyClick(&f.panel, Qt::Key_1);
        QTest::keyClick(&f.panel, Qt::Key_Return);
        QTest::keyClick(&f.panel, Qt::Key_Right);
        QVERIFY(f.sound.plays().isEmpty());
        // Rows count from zero, so section 3 is row 2; Right has not moved it.
        QCOMPARE(f.dataIo.CurRow(), int16_t(2));
        QTest::keyClick(&f.panel, Qt::Key_E);
        // Two presses of E cancel out. Had the locked state swallowed either of them, the toggle
        // would now be checked.
        QVERIFY(!f.button("Check1").isChecked());
    }

    // With the digit wheels in front the keypad cannot be pressed, and Enter is the wheels'
    // reset.
    void keysFollowTheFrameInFront() {
        PanelFixture& f = *m_f;
        QTest::mouseDClick(&f.control("Frame1(1)"), Qt::LeftButton, {}, QPoint(5, 170));
        QSignalSpy listReset(&f.button("Command1(0)"), &QAbstractButton::clicked);
        QTest::keyClick(&f.panel, Qt::Key_5);
        QTest::keyClick(&f.panel, Qt::Key_K);
        QCOMPARE(f.label("Label2(2)"), QString());
        // Section is the starting target, so this shows that K was ignored while the keypad was
        // behind.
        QCOMPARE(f.panel.keypadTarget(), frmCtl::KeypadTarget::Section);
        QTest::keyClick(&f.panel, Qt::Key_Return);
        QCOMPARE(listReset.count(), 1);
    }

private:
    // The entry frame whose keys or wheels the user sees.
    int frontFrame() {
        // keyRect is relative to the frame, so the frame's corner is added to get a point in panel
        // coordinates. The centre of a key avoids the cut corners, where the frame behind would be
        // hit.
        const QPoint point = layout::placeOf(u"Frame1(1)").topLeft() + layout::keyRect(5).center();
        // childAt returns the topmost visible widget, usually a key or a part of a wheel and not
        // the frame itself, hence the ancestor test below.
        const QWidget* hit = m_f->panel.childAt(point);
        for (int i = 0; i < 2; ++i) {
            const QWidget& frame = m_f->control(QStringLiteral("Frame1(%1)").arg(i));
            if (hit == &frame || frame.isAncestorOf(hit)) {
                return i;
            }
        }
        // Matches neither frame number, so the caller's comparison fails.
        return -1;
    }

    // Owned for one run only: null before init and again after cleanup.
    std::unique_ptr<PanelFixture> m_f;
};

} // namespace fareboard::test

// The class declares Q_OBJECT inside a .cpp file, so the .moc include that follows must stay for
// the test to link.
FAREBOARD_TEST_MAIN(fareboard::test::FrmCtlWindowTest)

#include "test_frmctl_window.moc"
