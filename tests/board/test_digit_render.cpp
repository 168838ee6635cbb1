// Tests of M_Degit's pixels: the unlit and lit layers of each face and size.
#include "DigitShot.h"

#include "board/M_Degit.h"
#include "core/digits/DegitValue.h"
#include "core/digits/DigitFace.h"
#include "support/FakeChoosers.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QTest>

// Lets a DegitValue travel as a column of test data. The macro has to stand outside any namespace
// and before the first addColumn that uses the type.
Q_DECLARE_METATYPE(fareboard::DegitValue)

namespace fareboard::test {

namespace {

// Distinct colours so each pixel tells which layer painted it (0x00BBGGRR).
constexpr OleColor kBack = 0x000000;
// In this byte order 0x00FF00 is green and 0x0000FF on the next line is red, which is what the
// pixel checks below look for.
constexpr OleColor kUnlit = 0x00FF00;
constexpr OleColor kLit = 0x0000FF;

// Exact equality leaves out blended edge pixels, so this counts only pixels the lit layer covers
// completely.
bool isPureLit(QRgb pixel) {
    return pixel == qRgb(255, 0, 0);
}
bool isPureUnlit(QRgb pixel) {
    return pixel == qRgb(0, 255, 0);
}
// Any pixel the lit layer touched, even an anti-aliased edge.
bool isTintedLit(QRgb pixel) {
    // Neither the black background nor the green unlit layer contains red, so any red comes from
    // the lit layer. The threshold ignores only very faint edges.
    return qRed(pixel) > 48;
}

// Sets the colours, face and size class the pixel checks depend on. Tests set the value, or reset
// the element, after this call, so that the picture is drawn with these settings.
void paintForTest(M_Degit& element, int16_t style, int16_t size) {
    element.setBackColor(kBack);
    element.setBaseForeColor(kUnlit);
    element.setDegitForeColor(kLit);
    element.setDegitStyle(style);
    element.setDegitSize(size);
}

// Style 0 becomes A, so style 2 with size 3 reads "face C class 3".
QString name(int style, int size) {
    return QStringLiteral("face %1 class %2").arg(QChar(u'A' + style)).arg(size);
}

// One row per face and size class.
void addEveryFaceAndClass() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("size");
    for (int style = 0; style < 3; ++style) {
        for (int size = 0; size < 4; ++size) {
            QTest::newRow(qPrintable(name(style, size))) << style << size;
        }
    }
}

} // namespace

// Nearly all checks paint an element into an image and judge it by pixel colour; the font test
// measures the faces directly. Each test builds its own elements, so no picture depends on an
// earlier test.
class DigitRenderTest : public QObject {
    Q_OBJECT
private slots:
    void facesFitOnePositionAndTheHeight_data();
    void facesFitOnePositionAndTheHeight();
    void litOnlyWhereTheTextIs_data();
    void litOnlyWhereTheTextIs();
    void litSegmentsSitOnTheUnlitEights_data();
    void litSegmentsSitOnTheUnlitEights();
    void lampTestLightsEverySegment();
    void blankShowsOnlyUnlitEights();
    void onlyTheBackgroundBeforeTheFirstRedraw();
    void theThreeFacesDiffer();
    void crispAtDoubleResolution();

private:
    FakeChoosers m_choosers;
};

void DigitRenderTest::facesFitOnePositionAndTheHeight_data() {
    addEveryFaceAndClass();
}

void DigitRenderTest::facesFitOnePositionAndTheHeight() {
    QFETCH(int, style);
    QFETCH(int, size);
    const DigitSizeClass& sizeClass = digitSizeClass(int16_t(size));
    const QFont font = digitFont(digitFaceId(int16_t(style)), sizeClass);
    const QFontInfo info(font);
    // QFontInfo describes the font Qt really found, not the one requested. If the face is not
    // loaded, Qt substitutes another family and the test stops here with its name.
    QVERIFY2(info.family().startsWith(QLatin1String("DSEG7")), qPrintable(info.family()));
    QCOMPARE(info.bold(), true);
    // Only face A is slanted.
    QCOMPARE(info.italic(), style == 0);
    const QFontMetricsF metrics(font);
    for (const QChar glyph : QStringLiteral("0123456789-!8")) {
        QVERIFY2(metrics.inFont(glyph), qPrintable(QString(glyph)));
        const qreal advance = metrics.horizontalAdvance(glyph);
        // Each glyph must advance by the width of one position, the minus and "!" included.
        // Otherwise the characters after it would drift away from the eights beneath them.
        QVERIFY2(qAbs(advance - sizeClass.positionWidth) < 0.25,
                 qPrintable(QStringLiteral("%1 advances %2").arg(glyph).arg(advance)));
    }
    // Measures the ink of the glyph with all segments on, the largest one needed. It may be up to
    // three pixels lower than the class height but never higher, or it would be cut off.
    const QRectF ink = metrics.tightBoundingRect(QString(kAllOnGlyph));
    QVERIFY(ink.height() <= sizeClass.height);
    QVERIFY(ink.height() >= sizeClass.height - 3);
    QVERIFY(ink.width() <= sizeClass.positionWidth);
}

// The litPositions column has one character for each position, X where something must be lit. It
// has to be exactly Keta characters long, because the test indexes it by position.
void DigitRenderTest::litOnlyWhereTheTextIs_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("keta");
    QTest::addColumn<int>("shift");
    QTest::addColumn<DegitValue>("value");
    QTest::addColumn<QString>("litPositions");
    for (int style = 0; style < 3; ++style) {
        for (int size = 0; size < 4; ++size) {
            QTest::addRow("%s 230", qPrintable(name(style, size)))
                << style << size << 4 << 0 << DegitValue(230) << QStringLiteral("_XXX");
        }
    }
    // Two characters with a Shift of 1 start at 4 - 1 - 2 = 1, counted from 0, which leaves the
    // last position dark.
    QTest::newRow("shift 1") << 0 << 0 << 4 << 1 << DegitValue(12) << QStringLiteral("_XX_");
    // The minus sign takes a position of its own.
    QTest::newRow("minus one") << 0 << 0 << 4 << 0 << DegitValue(-1) << QStringLiteral("__XX");
    QTest::newRow("one in last") << 0 << 0 << 4 << 0 << DegitValue(1) << QStringLiteral("___X");
    // Five digits on four positions must fill all four and nothing more; which digits remain is
    // not judged here.
    QTest::newRow("wider than keta")
        << 0 << 0 << 4 << 0 << DegitValue(12345) << QStringLiteral("XXXX");
    // The blank inside the text keeps its position, so the 1 does not move up against the 2.
    QTest::newRow("inner blank") << 2 << 1 << 5 << 0 << DegitValue(QStringLiteral("1 2"))
                                 << QStringLiteral("__X_X");
    QTest::newRow("clock hours") << 0 << 0 << 2 << 0 << DegitValue(9) << QStringLiteral("_X");
}

void DigitRenderTest::litOnlyWhereTheTextIs() {
    QFETCH(int, style);
    QFETCH(int, size);
    QFETCH(int, keta);
    QFETCH(int, shift);
    QFETCH(DegitValue, value);
    QFETCH(QString, litPositions);
    M_Degit element(m_choosers);
    paintForTest(element, int16_t(style), int16_t(size));
    // Keta and Shift come before the value, because a new Shift shows only once a value is set.
    element.setKeta(int16_t(keta));
    element.setShift(int16_t(shift));
    element.setValue(value);
    const DigitShot shot = shoot(element);
    const QList<int> lit = shot.countPerPosition(isTintedLit);
    const QList<int> unlit = shot.countPerPosition(isPureUnlit);
    for (int position = 0; position < keta; ++position) {
        const bool expectLit = litPositions.at(position) == u'X';
        QVERIFY2(
            (lit[position] > 0) == expectLit,
            qPrintable(
                QStringLiteral("position %1: %2 lit pixels").arg(position + 1).arg(lit[position])));
        // Lit positions must show some unlit segment as well. This works because no row shows an
        // 8, which would cover its whole position.
        QVERIFY2(unlit[position] > 0,
                 qPrintable(QStringLiteral("position %1 has no unlit segment").arg(position + 1)));
    }
}

void DigitRenderTest::litSegmentsSitOnTheUnlitEights_data() {
    addEveryFaceAndClass();
}

// Every fully lit pixel of a digit is a fully unlit pixel of the blank element: the lit
// glyphs land exactly on their "8"s.
void DigitRenderTest::litSegmentsSitOnTheUnlitEights() {
    QFETCH(int, style);
    QFETCH(int, size);
    M_Degit element(m_choosers);
    paintForTest(element, int16_t(style), int16_t(size));
    // Needed for the reference picture: before its first redraw an element shows no unlit eights,
    // only the background.
    element.ResetDegit(false);
    const QImage blank = shoot(element).image;
    // Together these three values use all ten digits and the minus sign.
    for (const DegitValue& value : {DegitValue(1234), DegitValue(5678), DegitValue(-90)}) {
        element.setValue(value);
        const QImage shown = shoot(element).image;
        int pureLit = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (isPureLit(shown.pixel(x, y))) {
                    ++pureLit;
                    // Comparing the same coordinates in both pictures catches a shift of even one
                    // pixel, since red would then fall where the blank element is black or
                    // blended.
                    QVERIFY2(
                        isPureUnlit(blank.pixel(x, y)),
                        qPrintable(QStringLiteral("%1 at %2,%3").arg(value.text()).arg(x).arg(y)));
                }
            }
        }
        // Without this check an element that lights nothing would pass, as the comparison above
        // would never run.
        QVERIFY(pureLit > 0);
    }
}

void DigitRenderTest::lampTestLightsEverySegment() {
    M_Degit element(m_choosers);
    paintForTest(element, 0, 0);
    element.ResetDegit(true);
    const DigitShot shot = shoot(element);
    // Grabbed at the screen's density (2 under QT_SCALE_FACTOR=2).
    QCOMPARE(shot.ratio, qApp->devicePixelRatio());
    // The image is measured in device pixels: 52 at a ratio of 1, 104 at a ratio of 2.
    QCOMPARE(shot.image.width(), qRound(52 * shot.ratio));
    // A lit 8 must hide the unlit 8 beneath it completely, so no pure green pixel may be left in
    // any of the four positions.
    QCOMPARE(shot.countPerPosition(isPureUnlit), QList<int>(4, 0));
    for (const int count : shot.countPerPosition(isPureLit)) {
        QVERIFY(count > 20);
    }
}

void DigitRenderTest::blankShowsOnlyUnlitEights() {
    M_Degit element(m_choosers);
    paintForTest(element, 0, 0);
    element.setValue(8888);
    // Taken from the same element before the reset, so the two counts differ only by the layer
    // that is showing.
    const QList<int> lit = shoot(element).countPerPosition(isPureLit);
    element.ResetDegit(false);
    const DigitShot shot = shoot(element);
    QCOMPARE(shot.countPerPosition(isTintedLit), QList<int>(4, 0));
    // The unlit layer covers exactly what a lit "8" covers.
    QCOMPARE(shot.countPerPosition(isPureUnlit), lit);
}

void DigitRenderTest::onlyTheBackgroundBeforeTheFirstRedraw() {
    // Keeps the default colours on purpose and sets nothing, so the whole picture must be the
    // default grey.
    M_Degit element(m_choosers);
    const QImage image = shoot(element).image;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QCOMPARE(image.pixel(x, y), toQColor(0x808080).rgb());
        }
    }
}

void DigitRenderTest::theThreeFacesDiffer() {
    QList<QImage> faces;
    for (int16_t style = 0; style < 3; ++style) {
        M_Degit element(m_choosers);
        paintForTest(element, style, 1);
        element.setValue(2345);
        faces.append(shoot(element).image);
    }
    // The value and size class are the same for all three, so a difference can only come from the
    // face. All three pairs are compared, as two of the faces could otherwise be equal.
    QVERIFY(faces[0] != faces[1]);
    QVERIFY(faces[0] != faces[2]);
    QVERIFY(faces[1] != faces[2]);
    // Style values other than 1 and 2 draw face A.
    M_Degit other(m_choosers);
    // Style 9 is stored as given and only falls back when drawn, so the picture must match that of
    // style 0 pixel for pixel.
    paintForTest(other, 9, 1);
    other.setValue(2345);
    QCOMPARE(shoot(other).image, faces[0]);
}

// At twice the pixel density the glyphs are drawn anew, not scaled up: edges stay one device
// pixel wide, so the share of fully lit pixels grows.
void DigitRenderTest::crispAtDoubleResolution() {
    M_Degit element(m_choosers);
    paintForTest(element, 0, 0);
    element.setValue(8888);
    // Gives the fully lit pixels as a share of all pixels the lit layer touched. A share can be
    // compared between densities, while the plain counts grow with the image.
    auto pureShare = [&](qreal ratio) {
        QImage image(element.size() * ratio, QImage::Format_RGB32);
        // Has to be set before rendering: a 104 by 40 image at a ratio of 2 then stands for 52 by
        // 20 logical pixels, and the element fills it.
        image.setDevicePixelRatio(ratio);
        element.render(&image);
        int pure = 0;
        int tinted = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // A fully lit pixel also counts as tinted, so the share lies between 0 and 1.
                pure += isPureLit(image.pixel(x, y)) ? 1 : 0;
                tinted += isTintedLit(image.pixel(x, y)) ? 1 : 0;
            }
        }
        // The lower limit of 1 avoids dividing by zero when nothing is lit.
        return qreal(pure) / qMax(1, tinted);
    };
    const qreal single = pureShare(1);
    const qreal twice = pureShare(2);
    // At twice the density the lit area grows about fourfold but its edges only about twofold, so
    // the share must rise clearly. A picture merely scaled up would keep its wide blended edges
    // and miss the margin.
    QVERIFY2(twice > single + 0.05, qPrintable(QStringLiteral("%1 vs %2").arg(twice).arg(single)));
}

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::DigitRenderTest)

#include "test_digit_render.moc"
