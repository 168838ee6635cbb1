// SetProp: the display options applied to the board, in order, the same each time.
#include "Options.h"

#include "board/ChimeiCtl_E.h"
#include "board/M_Degit.h"
#include "core/board/BoardLayout.h"
#include "support/TestMain.h"
#include "support/WhenShown.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace fareboard::test {

namespace {

// Cells are numbered from 1, so loops over them run 1 to kCells inclusive; index 0 of the labels
// and digits is a spare that SetProp must leave alone.
constexpr int kCells = BoardLayout::kCellCount;

// Everything SetProp writes on the board, to compare two runs.
struct BoardState {
    // The three label lists run in parallel: index n - 1 holds label n.
    QList<bool> labelsShown;
    QList<OleColor> labelColours;
    QList<QString> labelTexts;
    QList<std::array<OleColor, 3>> digitColours; // Degit(1..40), then TimeDegit(0), (1)
    OleColor chimeiBack = 0;
    OleColor chimeiFore = 0;
    int16_t chimeiFontMode = 0;
    bool chimeiBold = false;
    QImage picture;
    // The defaulted comparison covers every member, so a field added here also has to be filled in
    // stateOf, or it compares equal without testing anything.
    bool operator==(const BoardState&) const = default;
};

// The order is background, unlit digit, lit digit; the expected arrays in the tests rely on it.
std::array<OleColor, 3> coloursOf(M_Degit& element) {
    return {element.BackColor(), element.BaseForeColor(), element.DegitForeColor()};
}

BoardState stateOf(Form1& board) {
    BoardState state;
    for (int n = 1; n <= kCells; ++n) {
        QLabel& label = board.lblSeiriNum(n);
        // isHidden reads the label's own flag. isVisible would be false for all labels while the
        // board itself is not shown, as in most of these tests.
        state.labelsShown.append(!label.isHidden());
        state.labelColours.append(Form1::foreColor(label));
        state.labelTexts.append(label.text());
        state.digitColours.append(coloursOf(board.Degit(n)));
    }
    // The clocks go in after the cells, so the last entry is TimeDegit(1), which stepsInOrder
    // reads with last().
    state.digitColours.append(coloursOf(board.TimeDegit(0)));
    state.digitColours.append(coloursOf(board.TimeDegit(1)));
    ChimeiCtl_E& chimei = board.ChimeiCtl();
    state.chimeiBack = chimei.BackColor();
    state.chimeiFore = chimei.ForeColor();
    state.chimeiFontMode = chimei.FontMode();
    state.chimeiBold = chimei.FontBold();
    state.picture = board.Picture();
    return state;
}

// Options unlike every default, so that each step shows.
void setOwnOptions(OptionsModel& options) {
    options.setTicketNumbersShown(true);
    options.setTicketNumberFormat(3);
    options.setTicketNumberPad(1);
    // One colour per backlight state, all different, so that a colour taken from the wrong index
    // cannot pass.
    options.setLabelColour(0, 0x000011);
    options.setLabelColour(1, 0x000022);
    options.setLabelColour(2, 0x000033);
    options.setDigitBackColour(0x101010);
    options.setDigitUnlitColour(0x202020);
    options.setDigitLitColour(0x0000FF);
    options.setChimeiBackColour(0x400000);
    options.setChimeiForeColour(0x00FF00);
    options.setChimeiFontMode(4);
    options.setChimeiBold(true);
}

} // namespace

// Each test builds its own Options, so recorded calls and clicks start from nothing. The class is
// declared in a .cpp file, so its Q_OBJECT needs the .moc include at the end.
class SetPropTest : public QObject {
    Q_OBJECT
private slots:
    void labelsShownOrHidden_data();
    void labelsShownOrHidden();
    void labelColourOfTheSelectedBacklight_data();
    void labelColourOfTheSelectedBacklight();
    void ticketNumberTextsFromFormatAndPad();
    void digitColoursOnAllCellsAndBothClocks();
    void stopNameDisplay_data();
    void stopNameDisplay();
    void stepsInOrder();
    void twiceLeavesTheBoardUnchanged();
    void okAppliesThenHides();
};

void SetPropTest::labelsShownOrHidden_data() {
    QTest::addColumn<bool>("shown");
    QTest::newRow("Check1 checked") << true;
    QTest::newRow("Check1 unchecked") << false;
}

void SetPropTest::labelsShownOrHidden() {
    QFETCH(bool, shown);
    Options options;
    // A first run with the opposite value makes the second run change something. In the checked
    // row the labels go from hidden to shown, so a step that did nothing would fail.
    options.model.setTicketNumbersShown(!shown);
    options.dialog.SetProp();
    options.model.setTicketNumbersShown(shown);
    options.model.setLabelColour(0, 0x0000FF);
    options.dialog.SetProp();
    for (int n = 1; n <= kCells; ++n) {
        QCOMPARE(!options.board.lblSeiriNum(n).isHidden(), shown);
        // Hidden labels still take their colour, ready for when they are shown.
        QCOMPARE(Form1::foreColor(options.board.lblSeiriNum(n)), OleColor(0x0000FF));
    }
    // The spare label 0 is not one of them.
    QVERIFY(options.board.lblSeiriNum(0).isHidden());
}

void SetPropTest::labelColourOfTheSelectedBacklight_data() {
    QTest::addColumn<int>("backlight");
    QTest::newRow("OFF") << 0;
    QTest::newRow("ON1") << 1;
    QTest::newRow("ON2") << 2;
}

void SetPropTest::labelColourOfTheSelectedBacklight() {
    QFETCH(int, backlight);
    Options options;
    setOwnOptions(options.model);
    options.backlight.setSelected(backlight);
    options.dialog.SetProp();
    // Backlight 1, for example, selects label colour 1, which setOwnOptions made 0x000022.
    const OleColor expected = options.model.labelColour(backlight);
    for (int n = 1; n <= kCells; ++n) {
        QCOMPARE(Form1::foreColor(options.board.lblSeiriNum(n)), expected);
    }
    QCOMPARE(options.backlight.clicks(), QList<int>{backlight});

    // The label that is shown is drawn in that colour.
    options.board.show();
    QVERIFY(QTest::qWaitForWindowExposed(&options.board));
    QLabel& label = options.board.lblSeiriNum(7);
    const QImage shot = label.grab().toImage();
    bool drawn = false;
    for (int y = 0; y < shot.height() && !drawn; ++y) {
        for (int x = 0; x < shot.width() && !drawn; ++x) {
            // Only an exact match counts. Smoothed glyph edges blend with the background, so one
            // pixel of the pure colour is enough, and both loops stop at it.
            drawn = shot.pixelColor(x, y) == toQColor(expected);
        }
    }
    QVERIFY(drawn);
    options.board.hide();
}

void SetPropTest::ticketNumberTextsFromFormatAndPad() {
    Options options;
    options.dialog.SetProp();
    options.model.setTicketNumberFormat(7);
    options.model.setTicketNumberPad(1);
    options.dialog.SetProp();
    options.model.setTicketNumberFormat(-1);
    options.model.setTicketNumberPad(0);
    options.dialog.SetProp();
    using Call = FakeTicketNumberWriter::Call;
    // The first pair is the untouched defaults. The last shows that -1 reaches the writer as it
    // is, neither clamped nor skipped. The extra parentheses keep the macro from splitting the
    // list at its commas.
    QCOMPARE(options.numbers.calls(), (QList<Call>{{0, 0}, {7, 1}, {-1, 0}}));
}

void SetPropTest::digitColoursOnAllCellsAndBothClocks() {
    Options options;
    setOwnOptions(options.model);
    options.dialog.SetProp();
    const std::array<OleColor, 3> expected{0x101010, 0x202020, 0x0000FF};
    for (int n = 1; n <= kCells; ++n) {
        QCOMPARE(coloursOf(options.board.Degit(n)), expected);
    }
    QCOMPARE(coloursOf(options.board.TimeDegit(0)), expected);
    QCOMPARE(coloursOf(options.board.TimeDegit(1)), expected);
    // The spare Degit(0) is not a fare cell.
    QCOMPARE(options.board.Degit(0).BackColor(), OleColor(0x808080));

    // A cell shows its new background.
    M_Degit& cell = options.board.Degit(12);
    // grab renders the cell even though the board was never shown. Pixel (1, 1) lies near the
    // corner, where the background is expected rather than a digit.
    const QImage shot = cell.grab().toImage();
    QCOMPARE(shot.pixelColor(1, 1), toQColor(0x101010));
}

void SetPropTest::stopNameDisplay_data() {
    QTest::addColumn<int>("fontMode");
    QTest::addColumn<bool>("bold");
    QTest::newRow("no font chosen") << -1 << false;
    QTest::newRow("gothic, bold") << 0 << true;
    QTest::newRow("alphanumerics gothic") << 4 << false;
}

void SetPropTest::stopNameDisplay() {
    QFETCH(int, fontMode);
    QFETCH(bool, bold);
    Options options;
    options.model.setChimeiBackColour(0x002000);
    options.model.setChimeiForeColour(0x0080FF);
    // Mode 3 is in none of the rows and bold starts inverted, so the second run has to overwrite
    // both. In the first row the mode goes from 3 to -1, so "no font" must be written too.
    options.model.setChimeiFontMode(3);
    options.model.setChimeiBold(!bold);
    options.dialog.SetProp();
    options.model.setChimeiFontMode(fontMode);
    options.model.setChimeiBold(bold);
    options.dialog.SetProp();
    ChimeiCtl_E& chimei = options.board.ChimeiCtl();
    QCOMPARE(chimei.BackColor(), OleColor(0x002000));
    QCOMPARE(chimei.ForeColor(), OleColor(0x0080FF));
    QCOMPARE(chimei.FontMode(), int16_t(fontMode));
    QCOMPARE(chimei.FontBold(), bold);
}

// Each step sees the board as the steps before it left it: the texts are written after the
// labels are shown, and the backlight comes last, after every colour.
void SetPropTest::stepsInOrder() {
    Options options;
    setOwnOptions(options.model);
    options.backlight.setSelected(1);
    // Stays false if the writer is never called, so the check after SetProp covers that case as
    // well.
    bool shownBeforeTexts = false;
    options.numbers.setOnCall([&] {
        shownBeforeTexts = !options.board.lblSeiriNum(40).isHidden();
        // Label 40 still has 0x008000 here, not the 0x000022 chosen for backlight 1, so the label
        // colours come after the texts. A failure in here leaves only the lambda; SetProp runs on.
        QCOMPARE(Form1::foreColor(options.board.lblSeiriNum(40)), OleColor(0x008000));
    });
    std::optional<BoardState> atBacklight;
    // The snapshot is taken inside the click, so it holds only what SetProp wrote before reaching
    // the backlight.
    options.backlight.setOnClick([&](int) { atBacklight = stateOf(options.board); });
    options.dialog.SetProp();
    QVERIFY(shownBeforeTexts);
    QVERIFY(atBacklight);
    QCOMPARE(atBacklight->labelColours.first(), OleColor(0x000022));
    QCOMPARE(atBacklight->digitColours.last(),
             (std::array<OleColor, 3>{0x101010, 0x202020, 0x0000FF}));
    QCOMPARE(atBacklight->chimeiBold, true);
}

void SetPropTest::twiceLeavesTheBoardUnchanged() {
    Options options;
    setOwnOptions(options.model);
    options.backlight.setSelected(2);
    options.dialog.SetProp();
    const BoardState first = stateOf(options.board);
    const QImage firstLook = options.board.grab().toImage();
    options.dialog.SetProp();
    QVERIFY(stateOf(options.board) == first);
    // The rendered board also catches differences that BoardState does not record.
    QCOMPARE(options.board.grab().toImage(), firstLook);
    // Both runs click the backlight and write the texts, so the board is unchanged because the
    // work repeats, not because the second run was skipped.
    QCOMPARE(options.backlight.clicks(), (QList<int>{2, 2}));
    // A failed comparison returns from the test, so the indexing below is reached only with two
    // calls recorded.
    QCOMPARE(options.numbers.calls().size(), 2);
    QCOMPARE(options.numbers.calls()[0], options.numbers.calls()[1]);
}

void SetPropTest::okAppliesThenHides() {
    Options options;
    options.backlight.setSelected(1);
    bool shownWhileApplying = false;
    // The backlight click is SetProp's last step, so a dialog still visible here is hidden only
    // after everything has been applied.
    options.backlight.setOnClick([&](int) { shownWhileApplying = options.dialog.isVisible(); });
    // showModal does not return until the dialog closes, so the user's actions must be set up
    // before it. The colour changes only while the dialog is open, so Degit(1) can get it only
    // through the OK click.
    const WhenShown<frmOption> user([&](frmOption&) {
        options.model.setDigitBackColour(0x000080);
        QTest::mouseClick(&options.control<QPushButton>(QStringLiteral("Command4")),
                          Qt::LeftButton);
    });
    QCOMPARE(options.dialog.showModal(), int(QDialog::Accepted));
    QVERIFY(!options.dialog.isVisible());
    QVERIFY(shownWhileApplying);
    QCOMPARE(options.backlight.clicks(), QList<int>{1});
    QCOMPARE(options.board.Degit(1).BackColor(), OleColor(0x000080));
}

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::SetPropTest)

#include "test_set_prop.moc"
