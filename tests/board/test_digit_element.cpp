// Tests of M_Degit's properties: their ranges, defaults and persistence.
#include "board/M_Degit.h"
#include "core/board/PropertyBag.h"
#include "support/FakeChoosers.h"
#include "support/TestMain.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <map>

namespace fareboard::test {

namespace {

// The 16-bit properties by name, so one table can drive each setter.
struct Int16Property {
    // Both members are called with the element as first argument, so one entry works on whichever
    // element a test builds.
    std::function<void(M_Degit&, int16_t)> set;
    std::function<int16_t(const M_Degit&)> get;
};

// The table is built on the first call and shared by reference afterwards. Being a std::map, it is
// walked in key order, so DegitSize comes first and ZeroMode last, whatever the order of the
// entries below.
const std::map<QString, Int16Property>& int16Properties() {
    static const std::map<QString, Int16Property> properties{
        {QStringLiteral("FillZero"), {&M_Degit::setFillZero, &M_Degit::FillZero}},
        {QStringLiteral("ZeroMode"), {&M_Degit::setZeroMode, &M_Degit::ZeroMode}},
        {QStringLiteral("Shift"), {&M_Degit::setShift, &M_Degit::Shift}},
        {QStringLiteral("Keta"), {&M_Degit::setKeta, &M_Degit::Keta}},
        {QStringLiteral("DegitSize"), {&M_Degit::setDegitSize, &M_Degit::DegitSize}},
        {QStringLiteral("DegitStyle"), {&M_Degit::setDegitStyle, &M_Degit::DegitStyle}},
    };
    return properties;
}

// A container that counts the presses reaching it.
class PressRecorder : public QWidget {
public:
    int presses = 0;

protected:
    // Qt offers a mouse press to the parent when the child ignores it, so this counter rises only
    // for presses the element on top lets through. It does not call the base class, since the
    // count is all the test needs.
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

} // namespace

// Qt Test runs each slot on the same object and pairs a slot with its "_data" partner by name,
// running it once for each row. Elements are built afresh inside the tests, while m_choosers stays
// alive between them.
class DigitElementTest : public QObject {
    Q_OBJECT
private slots:
    void newElementHasTheDefaults();
    void settersClamp_data();
    void settersClamp();
    void resizesToKetaAndSizeClass_data();
    void resizesToKetaAndSizeClass();
    void formattingSettersWaitForTheNextValue();
    void everySetterMarksItsProperty();
    void resetKeepsTheFormattingSettings();
    void showSetDlgTakesTheValuesBackUnclamped_data();
    void showSetDlgTakesTheValuesBackUnclamped();
    void persistenceRoundTrip();
    void persistenceDefaultsAndHandMadeBags();
    void readingDoesNotClampResizeOrRedraw();
    void doubleClickRaisesDblClick();
    void accessibleValueIsTheLitText();

private:
    // Shared by the tests, so one that changes its answers has to put them back before it ends. A
    // test that counts dialog calls uses its own instance instead.
    FakeChoosers m_choosers;
};

void DigitElementTest::newElementHasTheDefaults() {
    M_Degit element(m_choosers);
    // Colours are written 0x00BBGGRR: grey is the same either way round, but 0x72D2F8 on the next
    // line means red F8, green D2, blue 72.
    QCOMPARE(element.BaseForeColor(), OleColor(0x969696));
    QCOMPARE(element.DegitForeColor(), OleColor(0x72D2F8));
    QCOMPARE(element.FillZero(), 0);
    QCOMPARE(element.ZeroMode(), 0);
    QCOMPARE(element.Shift(), 0);
    QCOMPARE(element.Keta(), 4);
    QCOMPARE(element.DegitSize(), 0);
    QCOMPARE(element.DegitStyle(), 0);
    QCOMPARE(element.Value(), DegitValue(0));
    QCOMPARE(element.UserSet(), true);
    QCOMPARE(element.BackColor(), OleColor(0x808080));
    // Four positions of 13 pixels each give the width of 52.
    QCOMPARE(element.size(), QSize(52, 20));
    QCOMPARE(element.hwnd(), &element);
    // Nothing is drawn before the first redraw.
    QCOMPARE(element.layers(), DigitLayers{});
}

// Out-of-range input is handled in three ways: some properties fall back to a fixed value, some
// stop at the nearest bound, and some are stored as given. The rows keep these apart, so a setter
// cannot swap one rule for another unnoticed.
void DigitElementTest::settersClamp_data() {
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("stored");
    // The row is named after its data, for example "Keta 16", so a failure names the property and
    // the input.
    auto row = [](const char* property, int input, int stored) {
        QTest::addRow("%s %d", property, input) << QString::fromLatin1(property) << input << stored;
    };
    // Keta accepts 1 to 15. Anything else becomes 4 and not the nearest bound: 16 gives 4, not 15.
    row("Keta", 0, 4);
    row("Keta", 16, 4);
    row("Keta", -3, 4);
    row("Keta", 1, 1);
    row("Keta", 15, 15);
    // Shift does stop at the nearest bound, here 0 and 3 on an element of four positions.
    row("Shift", 4, 3);
    row("Shift", 2, 2);
    row("Shift", -1, 0);
    // ZeroMode has an upper limit only: 4 and above turn into 0, while -2 is kept.
    row("ZeroMode", 7, 0);
    row("ZeroMode", 4, 0);
    row("ZeroMode", 3, 3);
    row("ZeroMode", -2, -2);
    // FillZero is capped at 4 on this four-position element, so 9 gives 4. Negative values pass
    // unchanged.
    row("FillZero", 9, 4);
    row("FillZero", 4, 4);
    row("FillZero", -1, -1);
    // DegitSize falls back to class 0 from either side, so 4 does not become 3.
    row("DegitSize", 4, 0);
    row("DegitSize", -1, 0);
    row("DegitSize", 2, 2);
    // DegitStyle is not limited at all; the choice of a face for an odd value is left to drawing.
    row("DegitStyle", 9, 9);
    row("DegitStyle", -5, -5);
}

void DigitElementTest::settersClamp() {
    QFETCH(QString, property);
    QFETCH(int, input);
    QFETCH(int, stored);
    M_Degit element(m_choosers); // 4 positions
    // at() throws on a name that is not in the table, so a misspelt row cannot pass silently.
    const Int16Property& access = int16Properties().at(property);
    access.set(element, int16_t(input));
    QCOMPARE(int(access.get(element)), stored);
}

// The width is Keta times the position width of the class, which is 13, 17, 19 and 11 pixels for
// classes 0 to 3. Class 2 with 15 positions therefore gives 15 × 19 = 285. The height depends on
// the class alone, and class 3 is the smallest, so sizes do not rise with the number.
void DigitElementTest::resizesToKetaAndSizeClass_data() {
    QTest::addColumn<int>("keta");
    QTest::addColumn<int>("degitSize");
    QTest::addColumn<QSize>("size");
    QTest::newRow("class 0") << 4 << 0 << QSize(52, 20);
    QTest::newRow("class 1") << 4 << 1 << QSize(68, 26);
    QTest::newRow("class 2") << 4 << 2 << QSize(76, 29);
    QTest::newRow("class 3") << 4 << 3 << QSize(44, 15);
    QTest::newRow("clock cell") << 2 << 0 << QSize(26, 20);
    QTest::newRow("widest") << 15 << 2 << QSize(285, 29);
}

void DigitElementTest::resizesToKetaAndSizeClass() {
    QFETCH(int, keta);
    QFETCH(int, degitSize);
    QFETCH(QSize, size);
    M_Degit element(m_choosers);
    element.setDegitSize(int16_t(degitSize));
    element.setKeta(int16_t(keta));
    QCOMPARE(element.size(), size);
}

// Shift, FillZero and ZeroMode are only stored when set; the text on show is formatted again when
// a value arrives. Code that changes them has to set the value afterwards to see the effect.
void DigitElementTest::formattingSettersWaitForTheNextValue() {
    M_Degit element(m_choosers);
    element.setValue(12);
    element.setShift(1);
    element.setFillZero(3);
    element.setZeroMode(1);
    QCOMPARE(element.litText(), QStringLiteral("12"));
    // Positions count from 0 here: "12" is right-aligned in four positions and starts at 4 - 2 =
    // 2.
    QCOMPARE(element.layers().firstLitPosition, 2);
    // Setting the value it already has must still redraw. A shortcut for equal values in setValue
    // would leave the old formatting on show.
    element.setValue(element.Value());
    QCOMPARE(element.litText(), QStringLiteral("012"));
    // Three characters moved left by a Shift of 1 start at 4 - 1 - 3 = 0.
    QCOMPARE(element.layers().firstLitPosition, 0);
    element.setKeta(6); // Keta redraws at once
    QCOMPARE(element.layers().unlit, QStringLiteral("888888"));
}

void DigitElementTest::everySetterMarksItsProperty() {
    M_Degit element(m_choosers);
    // The spy is attached after construction, so only signals caused by the setters below are
    // recorded.
    QSignalSpy spy(&element, &M_Degit::PropertyChanged);
    element.setBaseForeColor(1);
    element.setDegitForeColor(2);
    for (const auto& [name, access] : int16Properties()) {
        // Only the names are compared at the end, so it does not matter here what each setter
        // makes of the 1.
        access.set(element, 1);
    }
    element.setValue(5);
    element.setUserSet(false);
    element.setBackColor(3);
    QStringList names;
    for (const QList<QVariant>& call : spy) {
        names.append(call.at(0).toString());
    }
    // Both lists are sorted because the order of the signals is not the point. Comparing whole
    // lists still catches a property that is reported twice as well as one that is missing.
    names.sort();
    QStringList expected{QStringLiteral("BaseForeColor"), QStringLiteral("DegitForeColor"),
                         QStringLiteral("Value"), QStringLiteral("UserSet"),
                         QStringLiteral("BackColor")};
    // Taken from the same table that drove the setters, so a property added there is expected here
    // without further change.
    for (const auto& [name, access] : int16Properties()) {
        expected.append(name);
    }
    expected.sort();
    QCOMPARE(names, expected);
}

void DigitElementTest::resetKeepsTheFormattingSettings() {
    M_Degit element(m_choosers);
    element.setShift(2);
    element.setZeroMode(3);
    element.setFillZero(1);
    // The lamp test replaces the value with one 8 for each position and ignores Shift: with the
    // stored Shift of 2 the text would otherwise not start at position 0.
    element.ResetDegit(true);
    QCOMPARE(element.Value(), DegitValue(QStringLiteral("8888")));
    QCOMPARE(element.litText(), QStringLiteral("8888"));
    QCOMPARE(element.layers().firstLitPosition, 0);
    element.ResetDegit(false);
    // Switching the lamp test off leaves an empty text as the value; the value from before the
    // reset does not come back.
    QCOMPARE(element.Value(), DegitValue(QString()));
    QCOMPARE(element.litText(), QString());
    QCOMPARE(element.Shift(), 2);
    QCOMPARE(element.ZeroMode(), 3);
    QCOMPARE(element.FillZero(), 1);
    // The three come back through their setters, which clamp what the dialog left.
    m_choosers.setDlg100Values(FakeChoosers::Dlg100Values{7, 9, 6});
    // The fake dialog returns ZeroMode 7, Shift 9 and FillZero 6, which ShowSetDlg stores as they
    // are. The reset then limits them to 0, 3 and 4, so a reset can change settings that came from
    // the dialog.
    element.ShowSetDlg();
    element.ResetDegit(false);
    QCOMPARE(element.ZeroMode(), 0);
    QCOMPARE(element.Shift(), 3);
    QCOMPARE(element.FillZero(), 4);
    // The chooser is shared with the other tests, so the prepared values must not stay in it.
    m_choosers.setDlg100Values(std::nullopt);
}

// Both rows expect the same outcome: the answer is passed on to the caller but does not decide
// whether the values are taken.
void DigitElementTest::showSetDlgTakesTheValuesBackUnclamped_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("confirmed") << 1;
    QTest::newRow("cancelled") << 0;
}

void DigitElementTest::showSetDlgTakesTheValuesBackUnclamped() {
    QFETCH(int, answer);
    // A chooser of its own starts with an empty call list, which the count of one below relies on.
    // It is declared before the element so that it outlives it.
    FakeChoosers choosers;
    M_Degit element(choosers);
    element.setKeta(5);
    element.setZeroMode(2);
    element.setShift(1);
    element.setFillZero(3);
    element.setValue(-1);
    QCOMPARE(element.litText(), QStringLiteral("000"));
    QString shownDuringDialog;
    // The callback runs while the dialog is open and records the text at that moment. It has to be
    // the old "000", because the new values are applied only after the dialog returns.
    choosers.setDuringDlg100(
        [&](const FakeChoosers::Dlg100Call&) { shownDuringDialog = element.litText(); });
    // The order is ZeroMode, Shift, FillZero. The setters would turn 9 into 0 and would limit 7,
    // so finding both unchanged below proves that the setters were bypassed.
    choosers.setDlg100Values(FakeChoosers::Dlg100Values{9, 7, -2});
    choosers.setDlg100Answer(answer);

    QCOMPARE(element.ShowSetDlg(), answer);

    QCOMPARE(choosers.dlg100Calls().size(), 1);
    const FakeChoosers::Dlg100Call& call = choosers.dlg100Calls().first();
    QCOMPARE(call.owner, element.hwnd());
    QCOMPARE(call.keta, 5);
    // The dialog must open with the settings in force, in the same order: mode 2, shift 1, fill 3.
    QCOMPARE(call.in, (FakeChoosers::Dlg100Values{2, 1, 3}));
    QCOMPARE(shownDuringDialog, QStringLiteral("000"));
    QCOMPARE(element.ZeroMode(), 9);
    QCOMPARE(element.Shift(), 7);
    QCOMPARE(element.FillZero(), -2);
    // Redrawn with the stored values: mode 9 changes nothing, shift 7 pushes the text out.
    QCOMPARE(element.litText(), QString());
    // The lit layer keeps one character for each of the five positions even when no text is left
    // to show.
    QCOMPARE(element.layers().lit, QStringLiteral("     "));
}

// Each property gets a value other than its default, because defaults are left out of the bag and
// would drop their key from the list below.
void DigitElementTest::persistenceRoundTrip() {
    M_Degit written(m_choosers);
    written.setBaseForeColor(0x010203);
    written.setDegitForeColor(0x0000FF);
    written.setKeta(6);
    written.setFillZero(2);
    written.setZeroMode(3);
    written.setShift(1);
    written.setDegitSize(2);
    written.setDegitStyle(1);
    // The value is the text "1" and not the number 1, so the comparison at the end also covers a
    // value stored as text.
    written.setValue(QStringLiteral("1"));
    written.setUserSet(false);
    written.setBackColor(0x000000);
    MapPropertyBag bag;
    written.WriteProperties(bag);
    QStringList keys = bag.values().keys();
    keys.sort();
    QCOMPARE(keys,
             (QStringList{"BackColor", "BaseForeColor", "DegitForeColor", "DegitSize", "DegitStyle",
                          "FillZero", "Keta", "Shift", "UserSet", "Value", "ZeroMode"}));

    // A fresh element still holds the defaults, so the values found below can only have come from
    // the bag.
    M_Degit read(m_choosers);
    read.ReadProperties(bag);
    QCOMPARE(read.BaseForeColor(), OleColor(0x010203));
    QCOMPARE(read.DegitForeColor(), OleColor(0x0000FF));
    QCOMPARE(read.Keta(), 6);
    QCOMPARE(read.FillZero(), 2);
    QCOMPARE(read.ZeroMode(), 3);
    QCOMPARE(read.Shift(), 1);
    QCOMPARE(read.DegitSize(), 2);
    QCOMPARE(read.DegitStyle(), 1);
    QCOMPARE(read.Value(), DegitValue(QStringLiteral("1")));
    QCOMPARE(read.UserSet(), false);
    QCOMPARE(read.BackColor(), OleColor(0x000000));
}

void DigitElementTest::persistenceDefaultsAndHandMadeBags() {
    // Defaults are not written, and an absent key reads as its default.
    MapPropertyBag bag;
    M_Degit(m_choosers).WriteProperties(bag);
    QVERIFY(bag.values().isEmpty());
    // 9868950 is 0x969696 in decimal. The empty bag hands back the fallback it was given.
    QCOMPARE(bag.ReadProperty(QStringLiteral("BaseForeColor"), 9868950).toInt(), 9868950);

    // Unreadable or out-of-range entries fall back to the default of their key.
    MapPropertyBag handMade({{"Keta", "abc"},
                             {"Shift", 70000},
                             {"BackColor", "red"},
                             {"DegitForeColor", 255},
                             {"Value", 230}});
    M_Degit element(m_choosers);
    // "abc" and "red" are not numbers and 70000 is above the 16-bit maximum of 32767, so these
    // three read as defaults. The readable entries beside them, 255 and 230, are still taken: one
    // bad entry does not spoil the rest.
    element.ReadProperties(handMade);
    QCOMPARE(element.Keta(), 4);
    QCOMPARE(element.Shift(), 0);
    QCOMPARE(element.BackColor(), OleColor(0x808080));
    QCOMPARE(element.DegitForeColor(), OleColor(0x0000FF));
    QCOMPARE(element.Value(), DegitValue(230));
    QCOMPARE(element.UserSet(), true);
}

void DigitElementTest::readingDoesNotClampResizeOrRedraw() {
    M_Degit element(m_choosers);
    // Puts a known text on show first, so that a redraw during reading would be noticed.
    element.setValue(5);
    MapPropertyBag bag({{"Keta", 20},
                        {"Shift", 30},
                        {"ZeroMode", 9},
                        {"DegitSize", 7},
                        {"FillZero", -4},
                        {"Value", 77}});
    // These numbers all fit in 16 bits, so they count as readable and are stored as they stand,
    // past the limits of the setters: setKeta would turn 20 into 4.
    element.ReadProperties(bag);
    QCOMPARE(element.Keta(), 20);
    QCOMPARE(element.Shift(), 30);
    QCOMPARE(element.ZeroMode(), 9);
    QCOMPARE(element.DegitSize(), 7);
    QCOMPARE(element.FillZero(), -4);
    QCOMPARE(element.size(), QSize(52, 20));
    // The bag brought the value 77, yet the text drawn for 5 stays until something redraws the
    // element.
    QCOMPARE(element.litText(), QStringLiteral("5"));
}

void DigitElementTest::doubleClickRaisesDblClick() {
    PressRecorder board;
    // The board owns the element as its child and deletes it, so it must not be deleted here or
    // placed on the stack after the board.
    auto* element = new M_Degit(m_choosers, &board);
    element->setUserSet(false); // the container decides; the element always reports
    board.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    QSignalSpy spy(element, &M_Degit::DblClick);
    QTest::mouseDClick(element, Qt::LeftButton);
    // The simulated double click also contains ordinary presses, and these must not raise the
    // signal themselves.
    QCOMPARE(spy.count(), 1);
    // Presses stay with the element: the board behind it would start moving its window.
    QTest::mousePress(element, Qt::LeftButton);
    // This also covers the presses that were part of the double click above.
    QCOMPARE(board.presses, 0);
}

void DigitElementTest::accessibleValueIsTheLitText() {
    M_Degit element(m_choosers);
    element.setObjectName(QStringLiteral("Degit(3)"));
    // Set before the value, since a new Shift waits for the next one. The blank position it leaves
    // on the right must not show up in the accessible text.
    element.setShift(1);
    element.setValue(230);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&element);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("230"));
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Degit(3)"));
    element.ResetDegit(false);
    // The same interface object is asked again, so the text has to be read from the element at
    // each call and not kept from the first one.
    QCOMPARE(accessible->text(QAccessible::Value), QString());
}

} // namespace fareboard::test

// A class with Q_OBJECT defined in a .cpp file needs its moc output included in that same file,
// after the class; hence the include below.
FAREBOARD_TEST_MAIN(fareboard::test::DigitElementTest)

#include "test_digit_element.moc"
