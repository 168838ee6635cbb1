// Tests of the digit settings dialog of a cell.
#include "board/BoardChoosers.h"
#include "board/DigitSettingsDialog.h"
#include "board/Form1.h"
#include "board/M_Degit.h"
#include "core/digits/DigitLook.h"
#include "support/FakeClock.h"
#include "support/TestMain.h"
#include "support/WhenShown.h"

#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace fareboard::test {

namespace {

using Values = DigitSettingsDialog::Values;

// Enters the three settings through the dialog's own controls. A negative zeroMode clicks no
// option, so the mode already in force stays, while shift and fillZero are written on each call.
void setFields(DigitSettingsDialog& dialog, int zeroMode, int shift, int fillZero) {
    if (zeroMode >= 0) {
        // A click where the user would click: on the option's indicator and caption.
        auto* option = dialog.findChild<QRadioButton*>(QStringLiteral("zeroMode%1").arg(zeroMode));
        // A radio button takes a click only inside its style's click rectangle. The widget may be
        // wider than its caption, so its centre, the default spot of mouseClick, could miss.
        QStyleOptionButton style;
        style.initFrom(option);
        style.text = option->text();
        const QRect clickable =
            option->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &style, option);
        QTest::mouseClick(option, Qt::LeftButton, {}, clickable.center());
    }
    dialog.findChild<QSpinBox*>(QStringLiteral("shift"))->setValue(shift);
    dialog.findChild<QSpinBox*>(QStringLiteral("fillZero"))->setValue(fillZero);
}

// The lit text of each preview in the order of previews(), so an expected list lines up with
// sampleValues().
QStringList previewTexts(const DigitSettingsDialog& dialog) {
    QStringList texts;
    for (const M_Degit* element : dialog.previews()) {
        texts.append(element->litText());
    }
    return texts;
}

} // namespace

// Checks the dialog on its own first, then through Call_dlg100, ShowSetDlg and a double click on a
// board cell. Those three return only once the dialog has closed, so the user's part is set up
// beforehand in a WhenShown callback.
class DigitDialogTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheIncomingValues();
    void aModeOutsideTheOptionsIsKept();
    void previewFollowsTheSettings();
    void previewLooksLikeTheOwner();
    void answers_data();
    void answers();
    void showSetDlgThroughTheRealDialog();
    void opensBesideTheBoard();

private:
    // Qt Test runs the test functions on one object, so they share this instance.
    BoardChoosers m_choosers;
};

void DigitDialogTest::showsTheIncomingValues() {
    DigitSettingsDialog dialog(m_choosers, 4, {2, 1, 3}, kDefaultDigitLook);
    QCOMPARE(dialog.windowTitle(), DigitSettingsTexts::kTitle);
    for (int mode = 0; mode < 4; ++mode) {
        auto* option = dialog.findChild<QRadioButton*>(QStringLiteral("zeroMode%1").arg(mode));
        QVERIFY(option);
        QCOMPARE(option->text(), DigitSettingsTexts::kZeroModes[size_t(mode)]);
        QCOMPARE(option->isChecked(), mode == 2);
    }
    auto* shift = dialog.findChild<QSpinBox*>(QStringLiteral("shift"));
    auto* fillZero = dialog.findChild<QSpinBox*>(QStringLiteral("fillZero"));
    QCOMPARE(shift->value(), 1);
    // With four places a shift of 3 still leaves one place for a digit, while the zero fill may
    // take all four.
    QCOMPARE(shift->maximum(), 3);
    QCOMPARE(fillZero->value(), 3);
    QCOMPARE(fillZero->maximum(), 4);
    QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->text(),
             DigitSettingsTexts::kOk);
    QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("cancelButton"))->text(),
             DigitSettingsTexts::kCancel);
}

// Mode 7 has no option of its own: nothing is checked, and values() must hand the 7 back until an
// option is clicked.
void DigitDialogTest::aModeOutsideTheOptionsIsKept() {
    DigitSettingsDialog dialog(m_choosers, 4, {7, 0, 0}, kDefaultDigitLook);
    // Showing the dialog lays it out; setFields needs the options' real sizes to work out where to
    // click.
    dialog.show();
    for (int mode = 0; mode < 4; ++mode) {
        QVERIFY(
            !dialog.findChild<QRadioButton*>(QStringLiteral("zeroMode%1").arg(mode))->isChecked());
    }
    QCOMPARE(dialog.values().zeroMode, 7);
    setFields(dialog, 1, 0, 0);
    QCOMPARE(dialog.values().zeroMode, 1);
}

void DigitDialogTest::previewFollowsTheSettings() {
    DigitSettingsDialog dialog(m_choosers, 4, {0, 0, 0}, kDefaultDigitLook);
    dialog.show();
    QCOMPARE(DigitSettingsDialog::sampleValues(), (std::array<int, 4>{0, -1, 5, 230}));
    // Mode 0 leaves a zero dark but still shows a negative value.
    QCOMPARE(previewTexts(dialog), (QStringList{"", "-1", "5", "230"}));
    setFields(dialog, 1, 0, 0);
    QCOMPARE(previewTexts(dialog), (QStringList{"0", "-1", "5", "230"}));
    setFields(dialog, 2, 0, 0);
    // Mode 2 keeps the zero dark and shows -1 as 0.
    QCOMPARE(previewTexts(dialog), (QStringList{"", "0", "5", "230"}));
    setFields(dialog, 3, 0, 3);
    // Mode 3 shows both 0 and -1 as zero. The fill of 3 pads them to 000 and 5 to 005; 230 already
    // has three digits.
    QCOMPARE(previewTexts(dialog), (QStringList{"000", "000", "005", "230"}));
    setFields(dialog, -1, 1, 0);
    // The -1 leaves mode 3 chosen, so only the shift and the fill change here.
    QCOMPARE(previewTexts(dialog), (QStringList{"0", "0", "5", "230"}));
    // Three digits starting at place 0 of four leave the last place free: the shift of 1 moved 230
    // one place to the left.
    QCOMPARE(dialog.previews()[3]->layers().firstLitPosition, 0);
}

// The dialog gets the owner's place count and look as arguments, and the preview must repeat them,
// down to the size: six places of 17 pixels make it 102 by 26.
void DigitDialogTest::previewLooksLikeTheOwner() {
    M_Degit owner(m_choosers);
    owner.setBackColor(0x000000);
    owner.setBaseForeColor(0x202020);
    owner.setDegitForeColor(0x00FF00);
    owner.setDegitStyle(2);
    owner.setDegitSize(1);
    owner.setKeta(6);
    DigitSettingsDialog dialog(m_choosers, owner.Keta(), {0, 0, 0}, owner.look());
    const M_Degit* preview = dialog.previews().first();
    QCOMPARE(preview->BackColor(), OleColor(0x000000));
    QCOMPARE(preview->BaseForeColor(), OleColor(0x202020));
    QCOMPARE(preview->DegitForeColor(), OleColor(0x00FF00));
    QCOMPARE(preview->DegitStyle(), 2);
    QCOMPARE(preview->size(), QSize(6 * 17, 26));
}

void DigitDialogTest::answers_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    QTest::newRow("OK") << QStringLiteral("okButton") << 1;
    QTest::newRow("cancel") << QStringLiteral("cancelButton") << 0;
    // The empty button name makes answers() press Escape instead of clicking a button.
    QTest::newRow("escape") << QString() << 0;
}

void DigitDialogTest::answers() {
    QFETCH(QString, button);
    QFETCH(int, answer);
    QWidget owner;
    int16_t zeroMode = 2;
    int16_t shift = 1;
    int16_t fillZero = 3;
    const QWidget* dialogParent = nullptr;
    // Must exist before Call_dlg100 is entered, as that call returns only after the dialog has
    // closed. The fields are edited in each row, so cancel and Escape prove that edits are dropped
    // rather than that none were made.
    const WhenShown<DigitSettingsDialog> user([&dialogParent, button](DigitSettingsDialog& dialog) {
        dialogParent = dialog.parentWidget();
        setFields(dialog, 1, 2, 0);
        if (button.isEmpty()) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
        } else {
            QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
        }
    });
    QCOMPARE(m_choosers.Call_dlg100(&owner, kDefaultDigitLook, 4, zeroMode, shift, fillZero),
             answer);
    QVERIFY(user.answered());
    QCOMPARE(dialogParent, &owner);
    // The arguments go in as 2, 1, 3 and are passed by reference: OK overwrites them with the
    // entered 1, 2, 0, any other ending leaves them as they were.
    const bool confirmed = answer == 1;
    QCOMPARE(zeroMode, confirmed ? 1 : 2);
    QCOMPARE(shift, confirmed ? 2 : 1);
    QCOMPARE(fillZero, confirmed ? 0 : 3);
}

// Here the confirmed values must land in the element's own properties and change what it lights:
// its 0 is dark at first and reads 00 afterwards.
void DigitDialogTest::showSetDlgThroughTheRealDialog() {
    M_Degit element(m_choosers);
    element.setValue(0);
    QCOMPARE(element.litText(), QString());
    const QWidget* dialogParent = nullptr;
    const WhenShown<DigitSettingsDialog> user([&](DigitSettingsDialog& dialog) {
        dialogParent = dialog.parentWidget();
        setFields(dialog, 1, 1, 2);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("okButton")),
                          Qt::LeftButton);
    });
    QCOMPARE(element.ShowSetDlg(), 1);
    QVERIFY(user.answered());
    QCOMPARE(dialogParent, element.window());
    QCOMPARE(element.ZeroMode(), 1);
    QCOMPARE(element.Shift(), 1);
    QCOMPARE(element.FillZero(), 2);
    QCOMPARE(element.litText(), QStringLiteral("00"));
    // Two digits in four places would start at place 2; the shift of 1 brings them to place 1.
    QCOMPARE(element.layers().firstLitPosition, 1);
}

// The dialog of a cell opens where the board and its cells stay in view.
void DigitDialogTest::opensBesideTheBoard() {
    FakeClock clock;
    Form1 board(m_choosers, clock);
    board.move(0, 0);
    board.show();
    // The frame around the window is known reliably only once the window is on screen, and the
    // comparisons below use frameGeometry().
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    QRect placed;
    const WhenShown<DigitSettingsDialog> user([&](DigitSettingsDialog& dialog) {
        // Taken while the dialog is still open; the reject that follows closes it and lets the
        // double click below return.
        placed = dialog.frameGeometry();
        dialog.reject();
    });
    QTest::mouseDClick(&board.Degit(12), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(user.answered());
    const QRect area = board.screen()->availableGeometry();
    // Only the height left over by the board is compared with the dialog's height. On a screen too
    // low for both, the test is skipped, since the checks below could not be expected to hold.
    if (area.height() - board.frameGeometry().height() < placed.height()) {
        QSKIP("this screen has no room beside the board");
    }
    QVERIFY(!placed.intersects(board.frameGeometry()));
    QVERIFY(area.contains(placed));
}

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::DigitDialogTest)

#include "test_digit_dialog.moc"
