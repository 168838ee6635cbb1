// The dialog window, its pages, captions, lists, defaults and enabling rules.
#include "Options.h"

#include "board/M_Degit.h"
#include "core/platform/AppError.h"
#include "options/OptionTexts.h"
#include "support/TestMain.h"
#include "support/WhenShown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include <functional>
#include <map>

namespace fareboard::test {

namespace {

using namespace OptionTexts;

// The caption a user reads on a control of any kind.
QString captionOf(QWidget& widget) {
    // Push buttons, check boxes and radio buttons all derive from QAbstractButton, so this one
    // branch serves the three. The last line returns a text that no row expects, which makes a
    // wrong kind of control fail visibly.
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        return button->text();
    }
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        return label->text();
    }
    if (auto* frame = qobject_cast<QGroupBox*>(&widget)) {
        return frame->title();
    }
    return QStringLiteral("<no caption>");
}

// The controls of the options that differ between two records, in the settings file's order.
QStringList changedOptions(const OptionInfo& before, const OptionInfo& after) {
    // Position i means the same option in both records and in kOptionFields, which is what lets a
    // difference be reported by its control's name. The name is copied with its length because a
    // string_view need not end in a null character.
    QStringList controls;
    for (int i = 0; i < kOptionFieldCount; ++i) {
        if (before[size_t(i)] != after[size_t(i)]) {
            const std::string_view control = kOptionFields[size_t(i)].control;
            controls.append(QString::fromLatin1(control.data(), qsizetype(control.size())));
        }
    }
    return controls;
}

// Shows the dialog without its modal loop, so the test can click on it.
void showWithoutWaiting(frmOption& dialog) {
    // Later clicks, focus and visibility checks rely on the window being exposed. A failed QVERIFY
    // here is recorded but returns only from this helper, and the calling test goes on.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
}

// Runs the modal dialog; while it is open, check looks at it, then "OK" is clicked.
int showAndConfirm(Options& options, const std::function<void()>& check) {
    // The helper has to exist before showModal(), which does not return until the dialog is
    // closed. The click on Command4 is what ends that wait. A check that fails inside the callback
    // returns only from the callback, so the click still follows.
    const WhenShown<frmOption> user([&options, check](frmOption&) {
        check();
        QTest::mouseClick(&options.control<QPushButton>(QStringLiteral("Command4")),
                          Qt::LeftButton);
    });
    return options.dialog.showModal();
}

} // namespace

// Each test, and each row of a test, starts with its own Options, so no setting is carried over.
// Most steps change an option through the model or through a control and then read the other side.
// Tests that use the mouse, the keyboard or visibility show the dialog first.
class OptionPagesTest : public QObject {
    Q_OBJECT
private slots:
    void window();
    void escapeDoesNotLeaveAndCloseIsOk();
    void enterPressesNoButton_data();
    void enterPressesNoButton();
    void chosenPageButtonsLookPressed();
    void captions_data();
    void captions();
    void lists();
    void defaults();
    void enablingRules_data();
    void enablingRules();
    void checkingTheSentenceBoxOnlyEnablesItsLists();
    void panelFramesFollowThePanelChoice();
    void pageKeptBetweenShowings();
    void soundFramesFollowTheirButtons();
    void settersShowInTheControls();
    void settersRefuseWhatTheControlsCannotHold_data();
    void settersRefuseWhatTheControlsCannotHold();
};

void OptionPagesTest::window() {
    Options options;
    frmOption& dialog = options.dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("オプション"));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    QCOMPARE(dialog.minimumSize(), QSize(638, 374));
    QCOMPARE(dialog.maximumSize(), QSize(638, 374));
    const Qt::WindowFlags flags = dialog.windowFlags();
    QVERIFY(flags.testFlag(Qt::Dialog));
    // This flag turns off the window system's default decorations, so that the title can be kept
    // while the close, minimise and maximise boxes are left out.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(dialog.isModal());
    // Six frames of 8000 x 5000 twips on top of each other.
    auto& frames = options.control<QStackedWidget>(QStringLiteral("Frame1"));
    // At 96 dots per inch a pixel is 15 twips: 8000 / 15 is 533.3 and 5000 / 15 is 333.3, both cut
    // to whole pixels.
    QCOMPARE(frames.size(), QSize(533, 333));
    QCOMPARE(frames.count(), 6);

    // The grey background shows between the page buttons and the frames.
    const QImage shot = dialog.grab().toImage();
    // The grabbed image is in device pixels, so the point is scaled: with a ratio of 2 the pixel
    // read is (6, 720).
    const qreal ratio = shot.devicePixelRatio();
    QCOMPARE(shot.pixelColor(QPoint(3, 360) * ratio), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(options.control<QPushButton>(QStringLiteral("Command4")).text(), QStringLiteral("OK"));
}

// Esc does not leave; a close request (a close box some window managers draw all the same)
// does what "OK" does: the options are applied to the board and the dialog goes.
void OptionPagesTest::escapeDoesNotLeaveAndCloseIsOk() {
    Options options;
    showWithoutWaiting(options.dialog);
    QTest::keyClick(&options.dialog, Qt::Key_Escape);
    QVERIFY(options.dialog.isVisible());
    // isHidden() asks for the label's own setting and so gives an answer even when the board is
    // not on screen. The state is read rather than assumed, and the test then asks for its
    // opposite.
    const bool shown = !options.board.lblSeiriNum(1).isHidden();
    options.model.setTicketNumbersShown(!shown);
    // The setter has changed the option but not the board; that happens only when the dialog is
    // left.
    QCOMPARE(!options.board.lblSeiriNum(1).isHidden(), shown);
    QVERIFY(options.dialog.close());
    QVERIFY(!options.dialog.isVisible());
    // The result is the same as after "OK", so a caller of the dialog cannot tell the two ways of
    // leaving apart.
    QCOMPARE(options.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(!options.board.lblSeiriNum(1).isHidden(), !shown);
}

// Enter presses no button, wherever the focus is: no page button, nor "OK", is a default
// button, and none wears a default frame.
void OptionPagesTest::enterPressesNoButton_data() {
    QTest::addColumn<QString>("focus");
    // The rows put the focus on a text box, on a page button that is not the chosen one, and on
    // "OK" itself.
    QTest::newRow("a folder's text box") << "Text2(0)";
    QTest::newRow("another page's button") << "Option1(2)";
    QTest::newRow("OK") << "Command4";
}

void OptionPagesTest::enterPressesNoButton() {
    QFETCH(QString, focus);
    Options options;
    // The controls are built only when needed. Without this call the search below could find no
    // buttons and the loop would pass without checking any.
    options.dialog.ensureControls();
    for (const QPushButton* button : options.dialog.findChildren<QPushButton*>()) {
        // Qt makes push buttons in a dialog autoDefault unless told otherwise, and such a button
        // is pressed by Enter, so both properties must be off on each button.
        QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->objectName()));
    }
    showWithoutWaiting(options.dialog);
    QWidget& focused = options.control<QWidget>(focus);
    focused.setFocus();
    // Key events are sent to this widget directly, but the rule depends on where the focus is, so
    // the test makes sure that the focus really arrived.
    QVERIFY(focused.hasFocus());
    int clicks = 0;
    for (QPushButton* button : options.dialog.findChildren<QPushButton*>()) {
        // Every button is counted, not just the focused one, because a dialog may pass Enter on to
        // a button elsewhere.
        connect(button, &QPushButton::clicked, this, [&clicks] { ++clicks; });
    }
    // Return is the main key and Enter the one on the number pad; Qt reports them as different
    // keys.
    QTest::keyClick(&focused, Qt::Key_Return);
    QTest::keyClick(&focused, Qt::Key_Enter);
    QCOMPARE(clicks, 0);
    QCOMPARE(options.dialog.page(), 0);
    QVERIFY(options.dialog.isVisible());
    options.dialog.hide();
}

// The page and the sound frame chosen show on their buttons, clearly darker than the others.
void OptionPagesTest::chosenPageButtonsLookPressed() {
    Options options;
    showWithoutWaiting(options.dialog);
    // The sample is taken 4 pixels below the top edge, in the middle of the width, to keep clear
    // of the caption. Lightness runs from 0 to 255, and the gap between the limits 110 and 160
    // demands a clear difference between pressed and not pressed.
    const auto face = [&options](const QString& name) {
        QWidget& button = options.control<QWidget>(name);
        return button.grab().toImage().pixelColor(button.width() / 2, 4).lightness();
    };
    // Page 4 holds the two sound frame buttons, so both rows of buttons can be judged at once.
    // Option5(1) has not been clicked: it is the one chosen at load.
    options.dialog.setPage(4);
    QVERIFY(face(QStringLiteral("Option1(4)")) < 110);
    QVERIFY(face(QStringLiteral("Option1(0)")) > 160);
    QVERIFY(face(QStringLiteral("Option5(1)")) < 110);
    QVERIFY(face(QStringLiteral("Option5(0)")) > 160);
    options.dialog.hide();
}

void OptionPagesTest::captions_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");
    // The captions with their full-width and ideographic spaces, as the user reads them.
    QTest::newRow("page 0") << "Option1(0)" << QStringLiteral("運賃データと　放送用データ");
    QTest::newRow("page 5") << "Option1(5)" << QStringLiteral("　　整理券　　　プレビュー");
    // The full-width spaces are part of the caption and are compared like any other character.
    QTest::newRow("frame 4")
        << "Frame1(4)"
        << QStringLiteral("サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）");
    QTest::newRow("broadcast folder")
        << "Label3(1)" << QStringLiteral("放送用データ(*****Tp.csv)のあるフォルダー：");
    QTest::newRow("open fare folder")
        << "Command10(0)" << QStringLiteral("上記運賃データの場所をエクスプローラで開く");
    QTest::newRow("Option3(7)") << "Option3(7)" << QStringLiteral("内蔵");
    QTest::newRow("Option3(6)") << "Option3(6)" << QStringLiteral("ユーザーパネル");
    QTest::newRow("Frame6(0)") << "Frame6(0)" << QStringLiteral("バックライトOFF時の画像：");
    QTest::newRow("Check4") << "Check4" << QStringLiteral("太字（表示の不具合はサポート対象外）");
    QTest::newRow("Option5(1)") << "Option5(1)" << QStringLiteral("送り・戻し時のサウンド...");
    QTest::newRow("Label1(11)") << "Label1(11)" << QStringLiteral("「3」の場合");
    // The literal is split only in the source; the compiler joins the pieces into one caption
    // without breaks.
    QTest::newRow("Option2(3)") << "Option2(3)"
                                << QStringLiteral(
                                       "放送データ(*.Tp.csv)"
                                       "内のフラグから判断して、以下の指定したサウンドを鳴らす（フ"
                                       "ラグの内容が1～3以外の場合はサウンドは鳴りません）");
    QTest::newRow("Command7") << "Command7" << QStringLiteral("日付選択...");

    // Every other caption from the dialog's table.
    for (int i = 0; i < int(kPages.size()); ++i) {
        QTest::addRow("Option1(%d)", i)
            << QStringLiteral("Option1(%1)").arg(i) << QString(kPages[size_t(i)].button);
        QTest::addRow("Frame1_%d", i)
            << QStringLiteral("Frame1(%1)").arg(i) << QString(kPages[size_t(i)].frame);
    }
    // The control families with two members share this loop, and i is both the control's index and
    // the place of its text in the table. Of Label1, which has more members, only the first two
    // are covered here.
    for (int i = 0; i < 2; ++i) {
        QTest::addRow("Label3_%d", i)
            << QStringLiteral("Label3(%1)").arg(i) << QString(kFolderLabels[size_t(i)]);
        QTest::addRow("Command10_%d", i)
            << QStringLiteral("Command10(%1)").arg(i) << QString(kOpenFolderButtons[size_t(i)]);
        QTest::addRow("Command3_%d", i)
            << QStringLiteral("Command3(%1)").arg(i) << QStringLiteral("...");
        QTest::addRow("Option5_%d", i)
            << QStringLiteral("Option5(%1)").arg(i) << QString(kOption5[size_t(i)]);
        QTest::addRow("Frame2_%d", i)
            << QStringLiteral("Frame2(%1)").arg(i) << QString(kFrame2[size_t(i)]);
        QTest::addRow("Option6_%d", i)
            << QStringLiteral("Option6(%1)").arg(i) << QString(kOption6[size_t(i)]);
        QTest::addRow("Option7_%d", i)
            << QStringLiteral("Option7(%1)").arg(i) << QString(kOption7[size_t(i)]);
        QTest::addRow("Label1_%d", i)
            << QStringLiteral("Label1(%1)").arg(i) << QString(kTopSoundLabels[size_t(i)]);
    }
    for (int i = 0; i < 8; ++i) {
        QTest::addRow("Option3_%d", i)
            << QStringLiteral("Option3(%1)").arg(i) << QString(kOption3[size_t(i)]);
    }
    for (int i = 0; i < 3; ++i) {
        QTest::addRow("Frame6_%d", i)
            << QStringLiteral("Frame6(%1)").arg(i) << QString(kPanelFrames[size_t(i)]);
        QTest::addRow("Command6_%d", i)
            << QStringLiteral("Command6(%1)").arg(i) << QStringLiteral("...");
        QTest::addRow("Option4_%d", i)
            << QStringLiteral("Option4(%1)").arg(i) << QString(kOption4[size_t(i)]);
    }
    for (int i = 0; i < 4; ++i) {
        // The four Option2 buttons are two pairs: 0 and 1 for the step sound, 2 and 3 for the
        // pre-announcement sound.
        QTest::addRow("Option2_%d", i)
            << QStringLiteral("Option2(%1)").arg(i) << QString(kOption2[size_t(i)]);
        // Only the start of each sentence is the check box's caption. Check3(4) has a text of its
        // own and is listed with the single controls below.
        QTest::addRow("Check3_%d", i)
            << QStringLiteral("Check3(%1)").arg(i) << QString(kInfoSentences[size_t(i)].head);
    }
    const std::initializer_list<std::pair<const char*, QString>> singles{
        {"Check1", kCheck1},      {"Label4(1)", kLabel4_1},
        {"Label4(5)", kLabel4_5}, {"Check2", kCheck2},
        {"Label15", kLabel15},    {"Frame4", kFrame4},
        {"Label5(1)", kLabel5_1}, {"Frame5(0)", kFrame5_0},
        {"Frame5(1)", kFrame5_1}, {"Label7", kLabel7},
        {"Check3(4)", kCheck3_4}, {"Label9", kLabel9},
        {"Check4", kCheck4},      {"Frame8", kPlayMethod},
        {"Frame9", kPlayMethod},  {"Label1(2)", kColumnSentenceHead},
        {"Label1(7)", kLabel1_7}, {"chkUseSeiriPrev", kChkUseSeiriPrev},
        {"Frame10", kFrame10},    {"Label2", kLabel2},
        {"Frame7", kFrame7},      {"Command7", kCommand7},
        {"Command1", kBrowse},
    };
    for (const auto& [name, caption] : singles) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString(caption);
    }
    // These labels have no running index, so the table gives the number within Label1 for each of
    // the three cases, once for each of the two sound frames.
    for (int i = 0; i < 3; ++i) {
        QTest::addRow("Label1_%d", kStepValueLabels[size_t(i)])
            << QStringLiteral("Label1(%1)").arg(kStepValueLabels[size_t(i)])
            << QString(kValueCases[size_t(i)]);
        QTest::addRow("Label1_%d", kPreAnnounceValueLabels[size_t(i)])
            << QStringLiteral("Label1(%1)").arg(kPreAnnounceValueLabels[size_t(i)])
            << QString(kValueCases[size_t(i)]);
    }
    // The slots have gaps in their numbering, so the loop goes through the table of valid slots
    // instead of counting.
    for (int slot : kSoundSlots) {
        QTest::addRow("cmdSelectSound_%d", slot)
            << QStringLiteral("cmdSelectSound(%1)").arg(slot) << QStringLiteral("...");
    }
}

void OptionPagesTest::captions() {
    QFETCH(QString, control);
    QFETCH(QString, caption);
    Options options;
    // The row gives a name only; the control is fetched as a plain QWidget, and captionOf finds
    // out what kind it is.
    QCOMPARE(captionOf(options.control<QWidget>(control)), caption);
}

void OptionPagesTest::lists() {
    Options options;
    auto& combo2 = options.control<QComboBox>(QStringLiteral("Combo2"));
    // The order matters as much as the texts, because the option keeps the position: 11 has to
    // remain the last entry.
    const QStringList formats{
        "1,2,3... 40 （既定の表示）", "0,1,2... 39",           "「なし」、1,2... 39",
        "「なし」、2,3... 40",        "「無券」、1,2... 39",   "「無券」、2,3... 40",
        "「券なし」、1,2... 39",      "「券なし」、2,3... 40", "「券無し」、1,2... 39",
        "「券無し」、2,3... 40",      "(無地)、1,2... 39",     "(無地)、2,3... 40"};
    // The count is compared before the loop, and a mismatch ends the test there, so formats[i]
    // cannot run past its twelve entries.
    QCOMPARE(combo2.count(), 12);
    for (int i = 0; i < combo2.count(); ++i) {
        QCOMPARE(combo2.itemText(i), formats[i]);
    }
    QCOMPARE(combo2.currentIndex(), 0);

    const std::initializer_list<std::pair<const char*, int>> numberLists{
        {"Combo4(0)", 40}, {"Combo4(1)", 40},  {"Combo4(2)", 40},
        {"Combo4(3)", 40}, {"Combo4(4)", 150}, {"Combo1", 150}};
    for (const auto& [name, count] : numberLists) {
        // The texts start at 1 while positions start at 0: position 9 reads "10", and the last
        // position of a list of 40 is 39 and reads "40".
        auto& list = options.control<QComboBox>(QString::fromLatin1(name));
        QCOMPARE(list.count(), count);
        QCOMPARE(list.itemText(0), QStringLiteral("1"));
        QCOMPARE(list.itemText(9), QStringLiteral("10"));
        QCOMPARE(list.itemText(count - 1), QString::number(count));
        QCOMPARE(list.currentIndex(), 0);
    }

    auto& combo3 = options.control<QComboBox>(QStringLiteral("Combo3"));
    QCOMPARE(combo3.count(), 5);
    QCOMPARE(combo3.itemText(0), QStringLiteral("ゴシック体"));
    QCOMPARE(combo3.itemText(4), QStringLiteral("英数字はゴシック、それ以外は明朝"));
    // Unlike the other lists, this one starts with nothing selected, which is a value that the
    // option can keep.
    QCOMPARE(combo3.currentIndex(), -1);

    // Lists take only their own entries.
    for (QComboBox* list : options.dialog.findChildren<QComboBox*>()) {
        // A list that could be typed into would let the user enter a text that has no position to
        // store.
        QVERIFY2(!list->isEditable(), qPrintable(list->objectName()));
    }
}

void OptionPagesTest::defaults() {
    Options options;
    const frmOption& d = options.dialog;
    QCOMPARE(d.page(), 0);
    // The default is checked on three sides: the page number, the pressed button and the frame on
    // top of the stack.
    QVERIFY(options.control<QPushButton>(QStringLiteral("Option1(0)")).isChecked());
    QCOMPARE(options.control<QStackedWidget>(QStringLiteral("Frame1")).currentWidget(),
             &options.control<QGroupBox>(QStringLiteral("Frame1(0)")));
    QCOMPARE(options.model.fareFolder(), QString());
    QCOMPARE(options.model.broadcastFolder(), QString());
    QCOMPARE(options.model.ticketNumbersShown(), false);
    QCOMPARE(options.model.ticketNumberFormat(), 0);
    QCOMPARE(options.model.ticketNumberPad(), int16_t(0));
    QCOMPARE(options.model.labelColour(0), OleColor(0x008000));
    QCOMPARE(options.model.labelColour(1), OleColor(0x00C000));
    QCOMPARE(options.model.labelColour(2), OleColor(0x00C000));
    QCOMPARE(options.model.individualPanels(), false);
    // Option3(0) is the counterpart of the individual panels, so it must be the one checked while
    // that option is off.
    QVERIFY(options.control<QRadioButton>(QStringLiteral("Option3(0)")).isChecked());
    for (int state = 0; state < 3; ++state) {
        QCOMPARE(options.model.userPanelChosen(state), false);
        QCOMPARE(options.model.panelPath(state), QString());
    }
    // One built-in choice is checked for each picture: Option3(7) for state 0, Option3(3) for
    // state 1 and Option3(4) for state 2. The order of the pairs is not regular, so an index
    // cannot be worked out from the state alone.
    for (const char* builtIn : {"Option3(7)", "Option3(3)", "Option3(4)"}) {
        QVERIFY(options.control<QRadioButton>(QString::fromLatin1(builtIn)).isChecked());
    }
    QCOMPARE(options.model.digitBackColour(), OleColor(0x808080));
    QCOMPARE(options.model.digitUnlitColour(), OleColor(0x969696));
    // As red, green and blue this is F8, D2 and 72, since an OleColor keeps red in its lowest
    // byte.
    QCOMPARE(options.model.digitLitColour(), OleColor(0x72D2F8));
    // There happen to be five boxes and five lists, but they are not pairs: Check3(3) enables two
    // lists and Check3(4) enables none.
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(options.model.infoNumberChecked(InfoNumber(i)), false);
        QCOMPARE(options.model.infoListPosition(InfoList(i)), 0);
    }
    QCOMPARE(options.model.chimeiBackColour(), OleColor(0x808080));
    QCOMPARE(options.model.chimeiForeColour(), OleColor(0x00FFFF));
    QCOMPARE(options.model.chimeiFontMode(), -1);
    QCOMPARE(options.model.chimeiBold(), false);
    for (int slot : kSoundSlots) {
        QCOMPARE(options.model.soundSlot(SoundSlot(slot)), QString());
    }
    QCOMPARE(options.model.stepSoundAlways(), true);
    QCOMPARE(options.model.stepSoundColumnPosition(), 0);
    QCOMPARE(options.model.stepSoundSync(), false);
    // The second button of the pair stands for not waiting in step: Option6(1) is checked while
    // the step sound's sync is off. The pre-announcement sound starts the other way round, with
    // sync on.
    QVERIFY(options.control<QRadioButton>(QStringLiteral("Option6(1)")).isChecked());
    QCOMPARE(options.model.preAnnounceSoundAlways(), true);
    QCOMPARE(options.model.preAnnounceSoundSync(), true);
    QVERIFY(options.control<QPushButton>(QStringLiteral("Option5(1)")).isChecked());
    // The second sound frame is on top at first, not the frame with index 0.
    QCOMPARE(options.control<QStackedWidget>(QStringLiteral("Frame2")).currentWidget(),
             &options.control<QGroupBox>(QStringLiteral("Frame2(1)")));
    QCOMPARE(options.model.useTicketPreview(), false);
    QCOMPARE(options.model.ticketPluginPath(), QString());
    QCOMPARE(options.model.ticketDateMode(), TicketDateMode::DrawingDay);
    // Today's date, from the clock, when the dialog was made.
    QCOMPARE(options.model.fixedTicketDate(), QStringLiteral("2024/04/01"));

    auto& preview = options.control<M_Degit>(QStringLiteral("M_Degit1"));
    // The preview is compared with the same three colours as the options above, so it agrees with
    // them before any colour has been chosen.
    QCOMPARE(preview.DegitSize(), int16_t(0));
    QCOMPARE(preview.litText(), QStringLiteral("123"));
    QCOMPARE(preview.BackColor(), OleColor(0x808080));
    QCOMPARE(preview.BaseForeColor(), OleColor(0x969696));
    QCOMPARE(preview.DegitForeColor(), OleColor(0x72D2F8));
}

// A check box and the controls it enables (and shows, for the preview's frames), each
// disabled at load; driven by a click and by its setter.
void OptionPagesTest::enablingRules_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("dependents");
    QTest::addColumn<bool>("alsoShown");
    // Disabling a frame disables what it holds, so for Check1 and the preview box the rows name
    // frames and not the single controls inside them.
    QTest::newRow("Check1") << 1 << "Check1" << QStringList{"Frame3"} << false;
    // Check3(0) enables another check box besides its list; that box has no say over any list
    // itself.
    QTest::newRow("Check3(0)") << 2 << "Check3(0)" << QStringList{"Combo4(0)", "Check3(4)"}
                               << false;
    QTest::newRow("Check3(1)") << 2 << "Check3(1)" << QStringList{"Combo4(1)"} << false;
    QTest::newRow("Check3(2)") << 2 << "Check3(2)" << QStringList{"Combo4(2)"} << false;
    QTest::newRow("Check3(3)") << 2 << "Check3(3)" << QStringList{"Combo4(3)", "Combo4(4)"}
                               << false;
    QTest::newRow("chkUseSeiriPrev")
        << 5 << "chkUseSeiriPrev" << QStringList{"Frame10", "Frame7"} << true;
}

void OptionPagesTest::enablingRules() {
    QFETCH(int, page);
    QFETCH(QString, box);
    QFETCH(QStringList, dependents);
    QFETCH(bool, alsoShown);
    Options options;
    frmOption& d = options.dialog;
    // A setter is looked up by the row's box name. A new row therefore needs an entry here too, or
    // at() throws and the test ends.
    const std::map<QString, std::function<void(bool)>> setters{
        {"Check1", [&options](bool on) { options.model.setTicketNumbersShown(on); }},
        {"Check3(0)",
         [&options](bool on) { options.model.setInfoNumberChecked(InfoNumber::StopOrder, on); }},
        {"Check3(1)",
         [&options](bool on) { options.model.setInfoNumberChecked(InfoNumber::TicketNumber, on); }},
        {"Check3(2)",
         [&options](bool on) { options.model.setInfoNumberChecked(InfoNumber::RouteNumber, on); }},
        {"Check3(3)",
         [&options](bool on) { options.model.setInfoNumberChecked(InfoNumber::DataColumn, on); }},
        {"chkUseSeiriPrev", [&options](bool on) { options.model.setUseTicketPreview(on); }},
    };
    // The page has to be the one that holds the box, because the clicks and the visibility checks
    // count only for what is on screen.
    d.setPage(page);
    showWithoutWaiting(d);
    // The step text goes into the failure message, since the same check runs at six points. A
    // failure inside the lambda ends the lambda, not the test.
    auto expect = [&](bool on, const char* step) {
        for (const QString& name : dependents) {
            QWidget& dependent = options.control<QWidget>(name);
            QVERIFY2(dependent.isEnabled() == on, qPrintable(name + " enabled " + step));
            // Only the preview's frames disappear when switched off; for the other rows visibility
            // is left out of the test.
            if (alsoShown) {
                QVERIFY2(dependent.isVisible() == on, qPrintable(name + " shown " + step));
            }
        }
    };
    expect(false, "at load");
    // A user clicks on the caption, near the box.
    auto& check = options.control<QCheckBox>(box);
    // Twenty pixels from the left lies beyond the box itself but still on the caption. Farther
    // right, a short caption might end before the point, and a click on the empty part has no
    // effect.
    const QPoint onCaption(20, check.height() / 2);
    QTest::mouseClick(&check, Qt::LeftButton, {}, onCaption);
    QVERIFY(check.isChecked());
    expect(true, "after a click");
    QTest::mouseClick(&check, Qt::LeftButton, {}, onCaption);
    expect(false, "after a second click");
    setters.at(box)(true);
    expect(true, "set on");
    // Setting the same value twice must leave the controls on; a setter that merely toggled them
    // would fail here.
    setters.at(box)(true);
    expect(true, "set on again");
    setters.at(box)(false);
    expect(false, "set off");
    d.hide();
}

void OptionPagesTest::checkingTheSentenceBoxOnlyEnablesItsLists() {
    Options options;
    // The setter works although the box is disabled at this point, since Check3(0) is off. Being
    // checked, the box must still enable none of the five lists.
    options.model.setInfoNumberChecked(InfoNumber::CountFromZero, true);
    for (int i = 0; i < 5; ++i) {
        QVERIFY(!options.control<QComboBox>(QStringLiteral("Combo4(%1)").arg(i)).isEnabled());
    }
    options.model.setInfoNumberChecked(InfoNumber::TicketNumber, true);
    // List 1 is left out because the line above has just enabled it; the other four must not
    // follow.
    for (int i : {0, 2, 3, 4}) {
        QVERIFY(!options.control<QComboBox>(QStringLiteral("Combo4(%1)").arg(i)).isEnabled());
    }
    // Only Check3(0) enables this box, so neither its own check mark nor another sentence's box
    // may do so.
    QVERIFY(!options.control<QCheckBox>(QStringLiteral("Check3(4)")).isEnabled());
}

void OptionPagesTest::panelFramesFollowThePanelChoice() {
    Options options;
    frmOption& d = options.dialog;
    d.setPage(1);
    showWithoutWaiting(d);
    // The three frames are always expected in the same state, both enabled and visible or neither.
    auto expectFrames = [&](bool on) {
        for (int state = 0; state < 3; ++state) {
            QWidget& frame = options.control<QWidget>(QStringLiteral("Frame6(%1)").arg(state));
            QCOMPARE(frame.isEnabled(), on);
            QCOMPARE(frame.isVisible(), on);
        }
    };
    expectFrames(false);
    // This click goes through the radio button, and the model is read next, so the path from the
    // control to the option is tested before the setters are.
    QTest::mouseClick(&options.control<QRadioButton>(QStringLiteral("Option3(1)")), Qt::LeftButton);
    QVERIFY(options.model.individualPanels());
    expectFrames(true);
    QTest::mouseClick(&options.control<QRadioButton>(QStringLiteral("Option3(6)")), Qt::LeftButton);
    QVERIFY(options.model.userPanelChosen(0));
    // The two choices for a picture exclude each other: choosing the user's panel clears the
    // built-in one.
    QVERIFY(!options.control<QRadioButton>(QStringLiteral("Option3(7)")).isChecked());
    // A choice inside a picture frame leaves the frames as they are.
    expectFrames(true);
    QTest::mouseClick(&options.control<QRadioButton>(QStringLiteral("Option3(0)")), Qt::LeftButton);
    expectFrames(false);
    // Going back to the common panel hides the frames but does not forget what was chosen inside
    // them.
    QVERIFY(options.model.userPanelChosen(0));

    options.model.setIndividualPanels(true);
    expectFrames(true);
    options.model.setUserPanelChosen(2, true);
    QVERIFY(options.control<QRadioButton>(QStringLiteral("Option3(5)")).isChecked());
    QVERIFY(!options.control<QRadioButton>(QStringLiteral("Option3(4)")).isChecked());
    // A choice is taken back by selecting its partner: false for state 2 checks Option3(4), so
    // that the pair is not left empty.
    options.model.setUserPanelChosen(2, false);
    QVERIFY(options.control<QRadioButton>(QStringLiteral("Option3(4)")).isChecked());
    options.model.setIndividualPanels(false);
    expectFrames(false);
    d.hide();
}

void OptionPagesTest::pageKeptBetweenShowings() {
    Options options;
    // The same stack is used in both showings, which the reference relies on: the controls are
    // built once and kept while the dialog is hidden.
    auto& pages = options.control<QStackedWidget>(QStringLiteral("Frame1"));
    // The page is changed by a click while the dialog is open, as a user would do it, and "OK"
    // follows from the helper.
    int result = showAndConfirm(options, [&] {
        QTest::mouseClick(&options.control<QPushButton>(QStringLiteral("Option1(3)")),
                          Qt::LeftButton);
        QCOMPARE(pages.currentWidget(), &options.control<QGroupBox>(QStringLiteral("Frame1(3)")));
    });
    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(!options.dialog.isVisible());
    // The start value is no valid page, so the test also fails if the dialog was never shown and
    // the callback did not run.
    int pageSeen = -1;
    result = showAndConfirm(options, [&] { pageSeen = pages.currentIndex(); });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(pageSeen, 3);
    QVERIFY(options.control<QPushButton>(QStringLiteral("Option1(3)")).isChecked());
    QVERIFY(!options.control<QPushButton>(QStringLiteral("Option1(0)")).isChecked());

    // setPage() works while the dialog is hidden, too, and moves the stack at once.
    options.dialog.setPage(5);
    QCOMPARE(pages.currentWidget(), &options.control<QGroupBox>(QStringLiteral("Frame1(5)")));
    QCOMPARE(options.dialog.page(), 5);
}

void OptionPagesTest::soundFramesFollowTheirButtons() {
    Options options;
    options.dialog.setPage(4);
    showWithoutWaiting(options.dialog);
    auto& frames = options.control<QStackedWidget>(QStringLiteral("Frame2"));
    QTest::mouseClick(&options.control<QPushButton>(QStringLiteral("Option5(0)")), Qt::LeftButton);
    QCOMPARE(frames.currentWidget(), &options.control<QGroupBox>(QStringLiteral("Frame2(0)")));
    QVERIFY(!options.control<QPushButton>(QStringLiteral("Option5(1)")).isChecked());
    // Slot 3 lies in the first sound frame and slot 7 in the second, so one text box from each is
    // enough to tell which frame is on screen.
    QVERIFY(options.control<QLineEdit>(QStringLiteral("txtSelectSound(3)")).isVisible());
    QVERIFY(!options.control<QLineEdit>(QStringLiteral("txtSelectSound(7)")).isVisible());
    // Going back matters as well: the frame shown at load must return, not just give way.
    QTest::mouseClick(&options.control<QPushButton>(QStringLiteral("Option5(1)")), Qt::LeftButton);
    QCOMPARE(frames.currentWidget(), &options.control<QGroupBox>(QStringLiteral("Frame2(1)")));
    QVERIFY(options.control<QLineEdit>(QStringLiteral("txtSelectSound(7)")).isVisible());
    options.dialog.hide();
}

// What a setter sets is what the user sees in the control and what the accessor reads.
void OptionPagesTest::settersShowInTheControls() {
    Options options;
    options.model.setFareFolder(QStringLiteral("/data/運賃"));
    QCOMPARE(options.control<QLineEdit>(QStringLiteral("Text2(0)")).text(),
             QStringLiteral("/data/運賃"));
    options.model.setBroadcastFolder(QStringLiteral("/data/tp"));
    QCOMPARE(options.control<QLineEdit>(QStringLiteral("Text2(1)")).text(),
             QStringLiteral("/data/tp"));
    // The setter takes a position, so 11 selects the twelfth and last format.
    options.model.setTicketNumberFormat(11);
    QCOMPARE(options.control<QComboBox>(QStringLiteral("Combo2")).currentText(),
             QStringLiteral("(無地)、2,3... 40"));
    options.model.setTicketNumberPad(1);
    QCOMPARE(options.control<QCheckBox>(QStringLiteral("Check2")).checkState(), Qt::Checked);
    QCOMPARE(options.model.ticketNumberPad(), int16_t(1));
    // The pad has three values and the box shows them as unchecked, checked and grey; 2 is the
    // grey state and must be read back as 2, not as 1.
    options.model.setTicketNumberPad(2);
    QCOMPARE(options.control<QCheckBox>(QStringLiteral("Check2")).checkState(),
             Qt::PartiallyChecked);
    QCOMPARE(options.model.ticketNumberPad(), int16_t(2));
    options.model.setTicketNumberPad(0);
    QCOMPARE(options.model.ticketNumberPad(), int16_t(0));
    options.model.setLabelColour(2, 0x0000FF);
    QCOMPARE(options.model.labelColour(2), OleColor(0x0000FF));
    options.model.setPanelPath(1, QStringLiteral("/p/on1.gif"));
    QCOMPARE(options.control<QLineEdit>(QStringLiteral("txtSelectPanel(1)")).text(),
             QStringLiteral("/p/on1.gif"));
    // Three different colours are set before the preview is read, so two that were exchanged would
    // show.
    options.model.setDigitBackColour(0x010203);
    options.model.setDigitUnlitColour(0x040506);
    options.model.setDigitLitColour(0x070809);
    auto& preview = options.control<M_Degit>(QStringLiteral("M_Degit1"));
    QCOMPARE(preview.BackColor(), OleColor(0x010203));
    QCOMPARE(preview.BaseForeColor(), OleColor(0x040506));
    QCOMPARE(preview.DegitForeColor(), OleColor(0x070809));
    // The highest position, 149, shows as "150" because the entries count from 1.
    options.model.setInfoListPosition(InfoList::DataColumnNumber, 149);
    QCOMPARE(options.control<QComboBox>(QStringLiteral("Combo4(4)")).currentText(),
             QStringLiteral("150"));
    options.model.setChimeiFontMode(2);
    QCOMPARE(options.control<QComboBox>(QStringLiteral("Combo3")).currentText(),
             QStringLiteral("漢字はゴシック、それ以外は明朝"));
    // With -1 the selection is removed again after an entry had been chosen.
    options.model.setChimeiFontMode(-1);
    QCOMPARE(options.model.chimeiFontMode(), -1);
    options.model.setChimeiBold(true);
    QVERIFY(options.control<QCheckBox>(QStringLiteral("Check4")).isChecked());
    // The slot for value 3 of the step column turns out to be number 10, as the text box read
    // below shows.
    options.model.setSoundSlot(slotForValue(SoundSlot::StepColumn, 3), QStringLiteral("/s/3.wav"));
    QCOMPARE(options.control<QLineEdit>(QStringLiteral("txtSelectSound(10)")).text(),
             QStringLiteral("/s/3.wav"));
    options.model.setStepSoundAlways(false);
    QVERIFY(options.control<QRadioButton>(QStringLiteral("Option2(1)")).isChecked());
    options.model.setStepSoundColumnPosition(5);
    QCOMPARE(options.control<QComboBox>(QStringLiteral("Combo1")).currentText(),
             QStringLiteral("6"));
    options.model.setStepSoundSync(true);
    QVERIFY(options.control<QRadioButton>(QStringLiteral("Option6(0)")).isChecked());
    options.model.setPreAnnounceSoundAlways(false);
    QVERIFY(options.control<QRadioButton>(QStringLiteral("Option2(3)")).isChecked());
    // Both are read again after the second was changed: the four Option2 buttons form two groups,
    // and a single group would have let the later choice undo the earlier.
    QVERIFY(options.model.stepSoundAlways() == false &&
            options.model.preAnnounceSoundAlways() == false);
    // Here off is the change from the default, while the step sound's sync above had to be
    // switched on.
    options.model.setPreAnnounceSoundSync(false);
    QVERIFY(options.control<QRadioButton>(QStringLiteral("Option7(1)")).isChecked());
    options.model.setTicketPluginPath(QStringLiteral("/plg/a.4SP"));
    QCOMPARE(options.control<QLineEdit>(QStringLiteral("txtSeiriPlgDir")).text(),
             QStringLiteral("/plg/a.4SP"));
    options.model.setTicketDateMode(TicketDateMode::Fixed);
    // The option, the radio button and the value read back must agree; Option4(2) stands for the
    // fixed date.
    QVERIFY(options.control<QRadioButton>(QStringLiteral("Option4(2)")).isChecked());
    QCOMPARE(options.model.ticketDateMode(), TicketDateMode::Fixed);
    options.model.setFixedTicketDate(QStringLiteral("2008/03/15"));
    QCOMPARE(options.control<QLabel>(QStringLiteral("Label10")).text(),
             QStringLiteral("2008/03/15"));
}

void OptionPagesTest::settersRefuseWhatTheControlsCannotHold_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("changed"); // the options an accepted value changes
    // which: 0 Combo2, 1 Combo4(0), 2 Combo4(4), 3 Combo1, 4 Combo3, 5 Check2, 6 page,
    // 7 date mode, 8 sound slot index, 9 label colour index, 10 information index
    const QStringList none;
    // Where a list's limits are tested, the last position is accepted and the next refused: Combo2
    // has 12 entries, so 11 is accepted and 12 is not. For Combo2 -1 counts as a change because
    // its default is 0.
    QTest::newRow("Combo2 11") << 0 << 11 << false << QStringList{"Combo2"};
    QTest::newRow("Combo2 12") << 0 << 12 << true << none;
    QTest::newRow("Combo2 none") << 0 << -1 << false << QStringList{"Combo2"};
    QTest::newRow("Combo2 -2") << 0 << -2 << true << none;
    QTest::newRow("Combo4(0) 39") << 1 << 39 << false << QStringList{"Combo4(0)"};
    QTest::newRow("Combo4(0) 40") << 1 << 40 << true << none;
    QTest::newRow("Combo4(4) 149") << 2 << 149 << false << QStringList{"Combo4(4)"};
    QTest::newRow("Combo4(4) 150") << 2 << 150 << true << none;
    QTest::newRow("Combo1 150") << 3 << 150 << true << none;
    QTest::newRow("Combo3 4") << 4 << 4 << false << QStringList{"Combo3"};
    QTest::newRow("Combo3 5") << 4 << 5 << true << none;
    // A check box has the states 0, 1 and 2, so 3 and -1 lie just outside on either side.
    QTest::newRow("Check2 3") << 5 << 3 << true << none;
    QTest::newRow("Check2 -1") << 5 << -1 << true << none;
    // The page is accepted without any changed option, because it belongs to the window and is not
    // part of the record.
    QTest::newRow("page 5") << 6 << 5 << false << none;
    QTest::newRow("page 6") << 6 << 6 << true << none;
    QTest::newRow("date mode 3") << 7 << 3 << true << none;
    // The rows take the gap in the slot numbers and the first number after the last slot; 3 shows
    // that the numbering goes on behind the gap.
    QTest::newRow("sound slot 2") << 8 << 2 << true << none;
    QTest::newRow("sound slot 11") << 8 << 11 << true << none;
    QTest::newRow("sound slot 3") << 8 << 3 << false << QStringList{"txtSelectSound(3)"};
    QTest::newRow("label colour 3") << 9 << 3 << true << none;
    QTest::newRow("information 5") << 10 << 5 << true << none;
}

void OptionPagesTest::settersRefuseWhatTheControlsCannotHold() {
    QFETCH(int, which);
    QFETCH(int, value);
    QFETCH(bool, refused);
    QFETCH(QStringList, changed);
    Options options;
    frmOption& d = options.dialog;
    // The column which is an index into this array, so the order here must match the numbers
    // listed with the rows. Each entry reads value only when it is called.
    const std::array<std::function<void()>, 11> set{
        [&] { options.model.setTicketNumberFormat(value); },
        [&] { options.model.setInfoListPosition(InfoList::StopOrderCell, value); },
        [&] { options.model.setInfoListPosition(InfoList::DataColumnNumber, value); },
        [&] { options.model.setStepSoundColumnPosition(value); },
        [&] { options.model.setChimeiFontMode(value); },
        [&] { options.model.setTicketNumberPad(int16_t(value)); },
        [&] { d.setPage(value); },
        [&] { options.model.setTicketDateMode(TicketDateMode(value)); },
        [&] { options.model.setSoundSlot(SoundSlot(value), QStringLiteral("x.wav")); },
        [&] { options.model.setLabelColour(value, 0); },
        [&] { options.model.setInfoNumberChecked(InfoNumber(value), true); },
    };
    // The record and the page are taken before the setter runs, so a value that was stored first
    // and refused afterwards would show up as a difference.
    const OptionInfo before = options.model.GetOptionInfo();
    const int page = d.page();
    int code = 0;
    try {
        set[size_t(which)]();
    } catch (const AppError& error) {
        // The code stays 0 unless an AppError arrives, so an unexpected refusal and a missing one
        // both fail the comparison that follows.
        code = error.code();
    }
    QCOMPARE(code, refused ? 9 : 0);
    // A refused value changes nothing; an accepted one only its own option, or the page.
    QCOMPARE(changedOptions(before, options.model.GetOptionInfo()), changed);
    // The page may move only in the row that sets it to a valid number; in the other rows it must
    // stay where it was.
    QCOMPARE(d.page(), which == 6 && !refused ? value : page);
    // For the sound slots reading is tried as well, since an invalid slot has no text to return
    // and must be refused with the same code.
    if (which == 8 && refused) {
        bool readRefused = false;
        try {
            options.model.soundSlot(SoundSlot(value));
        } catch (const AppError& error) {
            // An error with another code leaves the flag false, so the test accepts no other kind
            // of failure.
            readRefused = error.code() == 9;
        }
        QVERIFY(readRefused);
    }
}

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::OptionPagesTest)

#include "test_option_pages.moc"
