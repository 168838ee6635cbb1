// Tests of a digit element's text: formatting, layers, numbers read and values kept.
#include "core/digits/DegitValue.h"
#include "core/digits/DigitText.h"
#include "support/TestMain.h"

#include <QTest>

// Checks how a DegitValue becomes the text on a digit element. The largest table runs values
// through digitLayers with a width, a zero mode, a zero fill and a shift, and compares what shown
// makes of the layers. Smaller tests look at the layers themselves, at which texts readNumber
// accepts, and at values going to QVariant and back. The declaration stands at global scope,
// before the tests, so that DegitValue can be a column of test data.
Q_DECLARE_METATYPE(fareboard::DegitValue)

namespace fareboard::test {

namespace {

// The positions as a passenger reads them: each lit character, '_' for a position left unlit.
QString shown(const DigitLayers& layers) {
    // The lit text may be shorter than the element, so the positions before it are filled in
    // first. 12 shifted by 1 on four positions has lit text "12 " from position 1 and gives
    // "_12_".
    QString positions(layers.firstLitPosition, u'_');
    for (const QChar c : layers.lit) {
        positions.append(c == u' ' ? u'_' : c);
    }
    return positions;
}

// Default-constructed, so its kind is Empty, which differs from a text value without characters.
const DegitValue kNeverSet;

} // namespace

class DigitTextTest : public QObject {
    Q_OBJECT
private slots:
    void formatting_data();
    void formatting();
    void layersOfTheUnlitAndLitText();
    void readsNumbers_data();
    void readsNumbers();
    void persistsEveryKind_data();
    void persistsEveryKind();
};

void DigitTextTest::formatting_data() {
    QTest::addColumn<DegitValue>("value");
    QTest::addColumn<int>("keta");
    QTest::addColumn<int>("zeroMode");
    QTest::addColumn<int>("fillZero");
    QTest::addColumn<int>("shift");
    QTest::addColumn<QString>("expected");

    // Becomes a Text value when passed to row, unlike kNeverSet.
    const QString blank;
    // Taking a DegitValue lets the rows pass whole numbers, reals and strings directly, each
    // converted to its own kind.
    auto row = [](const char* name, DegitValue value, int keta, int zeroMode, int fillZero,
                  int shift, const char* expected) {
        QTest::newRow(name) << value << keta << zeroMode << fillZero << shift
                            << QString::fromUtf8(expected);
    };
    // Zero modes over the values that the rules single out.
    row("mode0 0", 0, 4, 0, 0, 0, "____");
    // Texts are judged by their numeric value, so "0" and "00" are blanked just like the number 0.
    row("mode0 text 0", QStringLiteral("0"), 4, 0, 0, 0, "____");
    row("mode0 text 00", QStringLiteral("00"), 4, 0, 0, 0, "____");
    row("mode0 empty", blank, 4, 0, 0, 0, "____");
    row("mode0 never set", kNeverSet, 4, 0, 0, 0, "____");
    row("mode0 -1", -1, 4, 0, 0, 0, "__-1");
    row("mode0 abc", QStringLiteral("abc"), 4, 0, 0, 0, "_abc");
    row("mode0 230", 230, 4, 0, 0, 0, "_230");
    // Mode 1 shows a 0 where mode 0 shows nothing: for zero, for empty text and for a value never
    // set. Other values are untouched.
    row("mode1 0", 0, 4, 1, 0, 0, "___0");
    row("mode1 text 0", QStringLiteral("0"), 4, 1, 0, 0, "___0");
    row("mode1 empty", blank, 4, 1, 0, 0, "___0");
    row("mode1 never set", kNeverSet, 4, 1, 0, 0, "___0");
    row("mode1 -1", -1, 4, 1, 0, 0, "__-1");
    row("mode1 abc", QStringLiteral("abc"), 4, 1, 0, 0, "_abc");
    // In mode 2 the value -1, as number or text, stands for a visible 0, while a real 0 and empty
    // values stay dark.
    row("mode2 -1", -1, 4, 2, 0, 0, "___0");
    row("mode2 text -1", QStringLiteral("-1"), 4, 2, 0, 0, "___0");
    row("mode2 0", 0, 4, 2, 0, 0, "____");
    row("mode2 text 0", QStringLiteral("0"), 4, 2, 0, 0, "____");
    row("mode2 empty", blank, 4, 2, 0, 0, "____");
    row("mode2 never set", kNeverSet, 4, 2, 0, 0, "____");
    row("mode2 5", 5, 4, 2, 0, 0, "___5");
    // Mode 3 shows 0 for -1, for zero and for empty values alike; text that is no number still
    // passes through.
    row("mode3 -1", -1, 4, 3, 0, 0, "___0");
    row("mode3 0", 0, 4, 3, 0, 0, "___0");
    row("mode3 text 0", QStringLiteral("0"), 4, 3, 0, 0, "___0");
    row("mode3 empty", blank, 4, 3, 0, 0, "___0");
    row("mode3 never set", kNeverSet, 4, 3, 0, 0, "___0");
    row("mode3 abc", QStringLiteral("abc"), 4, 3, 0, 0, "_abc");
    // Modes outside 0-3 (from the dialog or a stored layout) change nothing.
    row("mode -1 0", 0, 4, -1, 0, 0, "___0");
    // Outside the known modes a value never set stays dark, while the number 0 in the row before
    // is shown as it is.
    row("mode -1 never set", kNeverSet, 4, -1, 0, 0, "____");
    row("mode 7 -1", -1, 4, 7, 0, 0, "__-1");
    // Zero fill, alone and after the zero modes.
    row("fill3 5", 5, 4, 0, 3, 0, "_005");
    // The fill counts digits only, so the sign comes on top: -5 becomes "-005", four characters.
    row("fill3 -5", -5, 4, 0, 3, 0, "-005");
    row("fill3 text 7", QStringLiteral("7"), 4, 0, 3, 0, "_007");
    // The fill never shortens. All five digits pass it, and the width of 4 then cuts the first
    // one.
    row("fill3 98765", 98765, 4, 0, 3, 0, "8765");
    row("fill3 abc", QStringLiteral("abc"), 4, 0, 3, 0, "_abc");
    // The zero mode runs first: empty text becomes 0, which the fill widens to 000.
    row("fill3 mode1 empty", blank, 4, 1, 3, 0, "_000");
    // Blanked by mode 0 before the fill, which does not bring the zeros back.
    row("fill3 mode0 0", 0, 4, 0, 3, 0, "____");
    row("fill3 mode2 -1", -1, 4, 2, 3, 0, "_000");
    row("fill4 12", 12, 4, 0, 4, 0, "0012");
    // The fill works on a whole number, with halves rounded away from zero: 2.5 gives 3 and -2.5
    // gives -3. Without a fill, 2.5 keeps its decimals, as the "real 2.5" row shows.
    row("fill3 2.5 rounds up", 2.5, 4, 0, 3, 0, "_003");
    row("fill3 -2.5 rounds away", -2.5, 4, 0, 3, 0, "-003");
    // Rounds to 0, and the minus sign must go with it or the text would be "-000".
    row("fill3 -0.4 has no sign", -0.4, 4, 0, 3, 0, "_000");
    row("negative fill fills nothing", 5, 4, 0, -2, 0, "___5");
    // Shift moves the text left; a stored shift too wide pushes it out.
    row("shift1 12", 12, 4, 0, 0, 1, "_12_");
    row("shift1 text 1", QStringLiteral("1"), 4, 0, 0, 1, "__1_");
    row("shift3 5", 5, 4, 0, 0, 3, "5___");
    // The text is "5" and four blanks. The last four characters are kept, so the 5 falls off the
    // left edge.
    row("shift4 5", 5, 4, 0, 0, 4, "____");
    row("negative shift", 5, 4, 0, 0, -1, "___5");
    // The steps run in order: mode 3 gives "0", the fill "000", the shift "000 ".
    row("shift1 fill3 mode3 0", 0, 4, 3, 3, 1, "000_");
    // Wider than the element: the last keta characters.
    row("98765 on 4", 98765, 4, 0, 0, 0, "8765");
    row("abcdef on 4", QStringLiteral("abcdef"), 4, 0, 0, 0, "cdef");
    row("42 on 1", 42, 1, 0, 0, 0, "2");
    row("230 on 15", 230, 15, 0, 0, 0, "____________230");
    row("real 2.5", 2.5, 4, 0, 0, 0, "_2.5");
    // Written out it is a 1 and twenty zeros, so the last four characters are zeros. Exponent
    // notation would show other characters here.
    row("real 1e20 plain decimal", 1e20, 4, 0, 0, 0, "0000");
    row("keta 0 shows nothing", 230, 0, 0, 0, 0, "");
    // A Boolean persisted by hand reads as its numeric form.
    row("stored true", DegitValue::fromVariant(true), 4, 0, 0, 0, "__-1");
}

void DigitTextTest::formatting() {
    QFETCH(DegitValue, value);
    QFETCH(int, keta);
    QFETCH(int, zeroMode);
    QFETCH(int, fillZero);
    QFETCH(int, shift);
    QFETCH(QString, expected);
    // The columns are int, but the settings hold 16-bit fields, and braces refuse an implicit
    // narrowing.
    const DigitSettings settings{int16_t(keta), int16_t(zeroMode), int16_t(fillZero),
                                 int16_t(shift)};
    const DegitValue before = value;
    QCOMPARE(shown(digitLayers(value, settings)), expected);
    QCOMPARE(value, before); // formatting works on a copy
}

void DigitTextTest::layersOfTheUnlitAndLitText() {
    const DigitLayers layers = digitLayers(12, {4, 0, 0, 1});
    QCOMPARE(layers.unlit, QStringLiteral("8888"));
    // The blank added by the shift belongs to the lit text, so it is three characters long and
    // starts at 4 - 3 = 1.
    QCOMPARE(layers.lit, QStringLiteral("12 "));
    QCOMPARE(layers.firstLitPosition, 1);
    // Six characters come back for a width of 4: the cut to the element's width is made in
    // digitLayers, not here.
    QCOMPARE(formatDigitText(-5, {4, 0, 3, 2}), QStringLiteral("-005  "));
    QCOMPARE(digitLayers(QString(), {4, 0, 0, 0}).lit, QString());
}

void DigitTextTest::readsNumbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<double>("number");
    // The text is both the row's name and its input, so a failure shows the input at once.
    auto row = [](const char* text, bool numeric, double number) {
        QTest::newRow(text) << QString::fromUtf8(text) << numeric << number;
    };
    row("0", true, 0);
    row("00", true, 0);
    row("-1", true, -1);
    row(" -1 ", true, -1);
    row("+3", true, 3);
    row("1.5", true, 1.5);
    row(".5", true, 0.5);
    row("1e3", true, 1000);
    row("1.", true, 1);
    row("-2.5E-1", true, -0.25);
    row("\t7\n", true, 7);
    // Empty or blank text is no number here, even though some zero modes display it as 0.
    row("", false, 0);
    row("   ", false, 0);
    row("abc", false, 0);
    row("12a", false, 0);
    row("--1", false, 0);
    row("0x10", false, 0);
    row("inf", false, 0);
    row("nan", false, 0);
    // Too large for a double, so it counts as no number instead of infinity.
    row("1e999", false, 0);
    row(".", false, 0);
    row("+", false, 0);
    // An exponent mark needs at least one digit after it, with or without a sign.
    row("1e", false, 0);
    row("1e+", false, 0);
    row("1 2", false, 0);
    row("1.2.3", false, 0);
    row("１２", false, 0); // full-width digits are not a number here
}

void DigitTextTest::readsNumbers() {
    QFETCH(QString, text);
    QFETCH(bool, numeric);
    QFETCH(double, number);
    const std::optional<double> read = readNumber(text);
    QCOMPARE(read.has_value(), numeric);
    // For refused texts the number column is only a filler and is not compared.
    if (numeric) {
        QCOMPARE(*read, number);
    }
}

void DigitTextTest::persistsEveryKind_data() {
    QTest::addColumn<DegitValue>("value");
    QTest::addColumn<int>("kind");
    QTest::newRow("never set") << kNeverSet << int(DegitValue::Kind::Empty);
    QTest::newRow("whole") << DegitValue(-230) << int(DegitValue::Kind::Whole);
    QTest::newRow("real") << DegitValue(2.5) << int(DegitValue::Kind::Real);
    // Text that looks like a number stays Text and is not turned into a whole number.
    QTest::newRow("text") << DegitValue(QStringLiteral("1")) << int(DegitValue::Kind::Text);
    QTest::newRow("empty text") << DegitValue(QString()) << int(DegitValue::Kind::Text);
}

void DigitTextTest::persistsEveryKind() {
    QFETCH(DegitValue, value);
    QFETCH(int, kind);
    // The type of the constructor's argument decides the kind: int gives Whole, double Real and
    // QString Text.
    QCOMPARE(int(value.kind()), kind);
    QCOMPARE(DegitValue::fromVariant(value.toVariant()), value);
}

} // namespace fareboard::test

// Needs the moc include that follows, because the Q_OBJECT class is defined in this .cpp file.
FAREBOARD_TEST_MAIN(fareboard::test::DigitTextTest)

#include "test_digit_text.moc"
