// Tests of ChimeiCtl_E: its properties, frame, colours and the dots it shows.
#include "board/ChimeiCtl_E.h"
#include "board/Form1.h"
#include "core/board/BoardLayout.h"
#include "core/board/PropertyBag.h"
#include "core/stopname/ChimeiLayout.h"
#include "support/FakeChoosers.h"
#include "support/FakeClock.h"
#include "support/TestMain.h"

#include <QAccessible>
#include <QTest>

#include <bit>

namespace fareboard::test {

namespace {

// Gives names and properties to the stop-name display, then reads back its strip, its frame or a
// grabbed picture and compares them with glyphs rendered apart from it. The helpers share one form
// of a glyph, 16 rows of 16 bits in which bit i of row j is the dot at column i, row j; a glyph
// can so be mirrored, moved or overlaid to predict a cell. No element passes from one test to
// another, so the tests do not depend on their order. Inside a test the order counts: face, weight
// and dot colour act on the next SetChimei, while a new background or appearance erases what is
// shown.
constexpr OleColor kDefaultFore = 0x00BEFF;
constexpr OleColor kDefaultBack = 0x808080;
// The strip's left edge and top in the frame: inside a 2-pixel border, one pixel left of it.
constexpr QPoint kStripInFrame{1, 2};

// The dots of the cell whose top-left dot is at strip pixel (x, y), read back from the strip:
// a dot counts when it shows `lit`.
ChimeiDotRows cellDots(const ChimeiStrip& strip, int x, int y, OleColor lit = kDefaultFore) {
    // Starts from zero because the loops only set bits. Dots lie two strip pixels apart: in the
    // cell at (2, 80), dot (15, 15) is strip pixel (32, 110). Pixels between the dots are not
    // looked at, so a test that must rule out stray ones also compares litCount().
    ChimeiDotRows rows{};
    for (int j = 0; j < 16; ++j) {
        for (int i = 0; i < 16; ++i) {
            if (strip.pixel(x + 2 * i, y + 2 * j) == lit) {
                // The lowest bit is the leftmost column, the same order as in blackOf(), so both
                // results compare directly.
                rows[size_t(j)] |= uint16_t(1u << i);
            }
        }
    }
    return rows;
}

// Sums the set bits of the rows, so it counts dots of the cell and not strip pixels around them.
int dotCount(const ChimeiDotRows& rows) {
    int count = 0;
    for (const uint16_t row : rows) {
        count += std::popcount(row);
    }
    return count;
}

// The black pixels of a 16 x 16 raster as dots.
ChimeiDotRows blackOf(const QImage& raster) {
    ChimeiDotRows rows{};
    for (int j = 0; j < 16; ++j) {
        for (int i = 0; i < 16; ++i) {
            // An exact match: a grey pixel would not count as a dot. qRgb() sets full alpha, as
            // pixel() returns it for an opaque image.
            if (raster.pixel(i, j) == qRgb(0, 0, 0)) {
                rows[size_t(j)] |= uint16_t(1u << i);
            }
        }
    }
    return rows;
}

// A piece rendered on its own, at the raster's corner.
ChimeiDotRows plain(const QString& piece, ChimeiFace face = ChimeiFace::Gothic, bool bold = false) {
    // A new raster for each call, so nothing of an earlier piece can remain. The piece goes
    // straight to the raster, past the element's substitutions, mirroring and offsets, which makes
    // the result the reference that the tests apply those rules to.
    ChimeiGlyphRaster raster;
    raster.setBold(bold);
    raster.render(piece, face, 0, 0);
    return blackOf(raster.image());
}

// Mirrors the glyph at its main diagonal: the dot at column 10 of row 3 goes to column 3 of row
// 10. This is not a quarter turn, which would also reverse one of the axes.
ChimeiDotRows transposed(const ChimeiDotRows& rows) {
    ChimeiDotRows result{};
    for (int j = 0; j < 16; ++j) {
        for (int i = 0; i < 16; ++i) {
            if ((rows[size_t(j)] >> i) & 1u) {
                result[size_t(i)] |= uint16_t(1u << j);
            }
        }
    }
    return result;
}

// Moves the glyph right by dx and down by dy, in dots. Dots that leave the 16 x 16 cell are lost
// and do not wrap: with (10, -10) the dot (2, 12) goes to (12, 2), while (7, 12) would land in
// column 17 and is dropped.
ChimeiDotRows shifted(const ChimeiDotRows& rows, int dx, int dy) {
    ChimeiDotRows result{};
    for (int j = 0; j < 16; ++j) {
        for (int i = 0; i < 16; ++i) {
            const int x = i + dx;
            const int y = j + dy;
            // The range test must come before the write: a negative y turned into size_t would
            // index far outside the array.
            if (((rows[size_t(j)] >> i) & 1u) && x >= 0 && x < 16 && y >= 0 && y < 16) {
                result[size_t(y)] |= uint16_t(1u << x);
            }
        }
    }
    return result;
}

// Lights a dot that is lit in either glyph, which is what a cell shows when a second piece is
// drawn over the first without erasing it.
ChimeiDotRows united(const ChimeiDotRows& a, const ChimeiDotRows& b) {
    ChimeiDotRows result{};
    for (size_t j = 0; j < 16; ++j) {
        result[j] = a[j] | b[j];
    }
    return result;
}

// Lit columns and rows of a cell: how wide and how tall its ink is, in dots.
QSize extent(const ChimeiDotRows& rows) {
    uint16_t columns = 0;
    int first = -1;
    int last = -1;
    for (int j = 0; j < 16; ++j) {
        // Lays the rows over one another, leaving a bit for every column that has ink anywhere.
        columns |= rows[size_t(j)];
        if (rows[size_t(j)]) {
            first = first < 0 ? j : first;
            last = j;
        }
    }
    // The width runs from the first to the last lit column, gaps included: columns 7 and 8 give
    // 0x0180, with 7 zero bits on either side, so 16 - 7 - 7 = 2. With no ink both counts would be
    // 16 and the width -16, hence the separate case.
    const int width = columns ? 16 - std::countl_zero(columns) - std::countr_zero(columns) : 0;
    return {width, first < 0 ? 0 : last - first + 1};
}

} // namespace

// What the stop-name display shows: its surfaces, the dots of each name where the layout
// puts them, the adjustments and faces, the colours and the frame, as pixels on the screen.
class ChimeiElementTest : public QObject {
    Q_OBJECT
private slots:
    void surfacesAndDefaults();
    void propertiesPersistByName();
    // Qt Test pairs a slot with the one of the same name plus "_data" and runs it once for each
    // row that one adds, so the two must be renamed together.
    void standingNamesStandAtTheirTops_data();
    void standingNamesStandAtTheirTops();
    void dotsAreTheRastersBlackPixels();
    void longVowelIsAVerticalStroke();
    void bracketsAndArrowsAreTransposed_data();
    void bracketsAndArrowsAreTransposed();
    void offsetsMoveTheGlyph_data();
    void offsetsMoveTheGlyph();
    void faceOfEachCell_data();
    void faceOfEachCell();
    void boldThickensTheGlyph();
    void halfWidthPairSharesACell();
    void oddByteLengths();
    void foreColorLeavesShownDotsAlone();
    void backColorErasesTheName();
    void appearanceSizesTheFrame_data();
    void appearanceSizesTheFrame();
    void dotsAreCrispSquaresOnScreen();
    void emptyNameClearsTheStrip();
    void accessibleTextIsTheShownName();
    void callersTextIsLeftAlone();
    void boardHoldsTheDisplay();
};

void ChimeiElementTest::surfacesAndDefaults() {
    ChimeiCtl_E element;
    QCOMPARE(element.size(), QSize(38, 197));
    QCOMPARE(element.Picture2().geometry(), QRect(0, 0, 37, 196));
    // The strip moves inside the visible window, 33 x 192 within the frame's border.
    QWidget* inside = element.Picture1().parentWidget();
    // The nesting is frame, window, strip. The strip is a child of the window, so whatever reaches
    // past the window's edges is clipped.
    QCOMPARE(inside->parentWidget(), &element.Picture2());
    QCOMPARE(inside->geometry(), QRect(2, 2, 33, 192));
    // The strip is 37 wide and begins one pixel left of the 33-wide window, so columns 1 to 33 are
    // visible. Strip column x stands at 2 - 1 + x in the frame, which is where kStripInFrame gets
    // its 1.
    QCOMPARE(element.Picture1().geometry(), QRect(-1, 0, 37, 192));
    QCOMPARE(element.Picture3().size(), QSize(16, 16));

    QCOMPARE(element.BackColor(), kDefaultBack);
    QCOMPARE(element.ForeColor(), kDefaultFore);
    QCOMPARE(element.Speed(), int16_t(5));
    QCOMPARE(element.ScrollStartWait(), 1500);
    QCOMPARE(element.Mode(), int16_t(0));
    QCOMPARE(element.Appearance(), int16_t(1));
    QCOMPARE(element.FontMode(), int16_t(0));
    QCOMPARE(element.FontBold(), false);
    QVERIFY(element.strip().isBlank());
    QCOMPARE(element.strip().backColor(), kDefaultBack);
}

void ChimeiElementTest::propertiesPersistByName() {
    ChimeiCtl_E element;
    MapPropertyBag defaults;
    element.WriteProperties(defaults);
    // A property that still has its default is not written, so a fresh element leaves the bag
    // empty.
    QVERIFY(defaults.values().isEmpty());

    // Each value here differs from its default. One that did not would be left out on writing, and
    // the comparison of the two bags at the end of the round trip would fail.
    MapPropertyBag bag(QVariantMap{{u"BackColor"_qs, 0x102030},
                                   {u"ForeColor"_qs, 0x00FFFF},
                                   {u"Speed"_qs, 200},
                                   {u"ScrollStartWait"_qs, 3000},
                                   {u"Mode"_qs, 2},
                                   {u"Appearance"_qs, 0},
                                   {u"FontMode"_qs, 3},
                                   {u"FontBold"_qs, true}});
    element.ReadProperties(bag);
    QCOMPARE(element.BackColor(), OleColor(0x102030));
    QCOMPARE(element.ForeColor(), OleColor(0x00FFFF));
    QCOMPARE(element.Speed(), int16_t(200));
    QCOMPARE(element.ScrollStartWait(), 3000);
    QCOMPARE(element.Mode(), int16_t(2));
    QCOMPARE(element.Appearance(), int16_t(0));
    QCOMPARE(element.FontMode(), int16_t(3));
    QCOMPARE(element.FontBold(), true);
    MapPropertyBag written;
    element.WriteProperties(written);
    QCOMPARE(written.values(), bag.values());

    // A hand-made value that is not a number of its type falls back to the default.
    ChimeiCtl_E other;
    other.ReadProperties(MapPropertyBag(
        QVariantMap{{u"Speed"_qs, 40000}, {u"Mode"_qs, u"close"_qs}, {u"ForeColor"_qs, -1}}));
    // 40000 does not fit a signed 16-bit number, whose largest value is 32767, so the default
    // stays.
    QCOMPARE(other.Speed(), int16_t(5));
    QCOMPARE(other.Mode(), int16_t(0));
    // Unlike the other two, -1 is accepted for a colour: its 32 bits are taken as they are, giving
    // 0xFFFFFFFF.
    QCOMPARE(other.ForeColor(), OleColor(0xFFFFFFFF));
}

void ChimeiElementTest::standingNamesStandAtTheirTops_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("tops");
    // Tops are in strip pixels; a cell is 32 high and the strip 192. The cells stand at an even
    // pitch with equal margins above and below. Five cells at pitch 38 take 4 * 38 + 32 = 184,
    // which leaves 4 at either end; two close ones at pitch 64 take 96 and leave 48.
    QTest::newRow("one, centred") << u"停"_qs << 0 << QList<int>{80};
    QTest::newRow("two, wide") << u"駅前"_qs << 0 << QList<int>{32, 128};
    QTest::newRow("two, close") << u"駅前"_qs << 2 << QList<int>{48, 112};
    QTest::newRow("three") << u"停留所"_qs << 0 << QList<int>{16, 80, 144};
    QTest::newRow("four") << u"市役所前"_qs << 0 << QList<int>{8, 56, 104, 152};
    QTest::newRow("five") << u"東西南北中"_qs << 2 << QList<int>{4, 42, 80, 118, 156};
    QTest::newRow("six never scrolls")
        << u"中央公園入口"_qs << 0 << QList<int>{0, 32, 64, 96, 128, 160};
}

void ChimeiElementTest::standingNamesStandAtTheirTops() {
    QFETCH(QString, name);
    QFETCH(int, mode);
    QFETCH(QList<int>, tops);
    ChimeiCtl_E element;
    element.setMode(int16_t(mode));
    element.SetChimei(name);

    QCOMPARE(element.Picture1().geometry(), QRect(-1, 0, 37, 192));
    QVERIFY(!element.isScrolling());
    int dots = 0;
    for (int i = 0; i < tops.size(); ++i) {
        const ChimeiDotRows cell = cellDots(element.strip(), 2, tops[i]);
        QCOMPARE(cell, plain(name.mid(i, 1)));
        // Added up for the comparison with litCount(), which also notices dots at odd pixels and
        // between the cells, where cellDots() does not look.
        dots += dotCount(cell);
    }
    // Nothing lit outside the cells.
    QCOMPARE(element.strip().litCount(), dots);
}

void ChimeiElementTest::dotsAreTheRastersBlackPixels() {
    ChimeiCtl_E element;
    element.SetChimei(u"停"_qs);
    // The raster holds the glyph in pure black and white, so the black test is exact.
    const QImage& raster = element.Picture3();
    int black = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QRgb pixel = raster.pixel(x, y);
            QVERIFY2(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255),
                     qPrintable(QString::number(pixel, 16)));
            black += pixel == qRgb(0, 0, 0);
        }
    }
    // Without this a glyph that came out empty would pass the comparisons below, no dots against
    // no dots.
    QVERIFY2(black > 40, "the gothic face renders the glyph");
    // Raster pixel (i, j) is strip pixel (2 + 2i, 80 + 2j), lit in ForeColor; odd positions
    // between the dots stay dark.
    QCOMPARE(cellDots(element.strip(), 2, 80), blackOf(raster));
    // Equal counts mean that a dot lights a single strip pixel and not a 2 x 2 block.
    QCOMPARE(element.strip().litCount(), black);
    for (int y = 80; y < 112; ++y) {
        for (int x = 0; x < 37; ++x) {
            if (x % 2 == 1 || y % 2 == 1) {
                QCOMPARE(element.strip().pixel(x, y), kDefaultBack);
            }
        }
    }
}

void ChimeiElementTest::longVowelIsAVerticalStroke() {
    ChimeiCtl_E element;
    element.SetChimei(u"ー"_qs);
    const QSize stroke = extent(cellDots(element.strip(), 2, 80));
    QVERIFY2(stroke.width() <= 2 && stroke.height() >= 10,
             qPrintable(QStringLiteral("%1 x %2").arg(stroke.width()).arg(stroke.height())));
    // The stroke is the glyph of another character put in place of the long vowel, not the bar
    // mirrored as brackets and arrows are.
    QCOMPARE(cellDots(element.strip(), 2, 80), plain(u"丨"_qs));
    // The font's own long vowel is a horizontal bar.
    const QSize bar = extent(plain(u"ー"_qs));
    QVERIFY(bar.width() >= 10 && bar.height() <= 2);
}

void ChimeiElementTest::bracketsAndArrowsAreTransposed_data() {
    QTest::addColumn<QString>("piece");
    QTest::newRow("（ opens downward") << u"（"_qs;
    QTest::newRow("「") << u"「"_qs;
    QTest::newRow("→ points down") << u"→"_qs;
    QTest::newRow("～") << u"～"_qs;
}

void ChimeiElementTest::bracketsAndArrowsAreTransposed() {
    QFETCH(QString, piece);
    ChimeiCtl_E element;
    element.SetChimei(piece);
    const ChimeiDotRows shown = cellDots(element.strip(), 2, 80);
    const ChimeiDotRows horizontal = plain(piece);
    QCOMPARE(shown, transposed(horizontal));
    // A glyph symmetric about the diagonal would pass the comparison above even if it were never
    // mirrored.
    QVERIFY(shown != horizontal);
    QCOMPARE(extent(shown), extent(horizontal).transposed());
}

void ChimeiElementTest::offsetsMoveTheGlyph_data() {
    QTest::addColumn<QString>("piece");
    QTest::addColumn<int>("fontMode");
    QTest::addColumn<int>("face");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    const int gothic = int(ChimeiFace::Gothic);
    const int mincho = int(ChimeiFace::Mincho);
    // dx and dy count dots, so 10 to the right is 20 strip pixels.
    QTest::newRow("。 up and right") << u"。"_qs << 0 << gothic << 10 << -10;
    QTest::newRow("、 up and right, mincho") << u"、"_qs << 1 << mincho << 10 << -10;
    QTest::newRow("申 one right in mode 0") << u"申"_qs << 0 << gothic << 1 << 0;
    QTest::newRow("山 one right in mode 0") << u"山"_qs << 0 << gothic << 1 << 0;
    // Mode 2 draws this character in the same gothic face as mode 0 but does not move it, so the
    // offset depends on the mode and not on the face alone.
    QTest::newRow("山 in place in mode 2") << u"山"_qs << 2 << gothic << 0 << 0;
}

void ChimeiElementTest::offsetsMoveTheGlyph() {
    QFETCH(QString, piece);
    QFETCH(int, fontMode);
    QFETCH(int, face);
    QFETCH(int, dx);
    QFETCH(int, dy);
    ChimeiCtl_E element;
    element.setFontMode(int16_t(fontMode));
    element.SetChimei(piece);
    const ChimeiDotRows atCorner = plain(piece, ChimeiFace(face));
    QVERIFY(dotCount(atCorner) > 0);
    QCOMPARE(cellDots(element.strip(), 2, 80), shifted(atCorner, dx, dy));
}

void ChimeiElementTest::faceOfEachCell_data() {
    QTest::addColumn<int>("fontMode");
    QTest::addColumn<QString>("faces");
    // One letter for each character of the name the test shows, two katakana and a kanji: G for
    // gothic, M for mincho. Mode 2 gives MMG because only the kanji changes face.
    QTest::newRow("0 gothic") << 0 << u"GGG"_qs;
    QTest::newRow("1 mincho") << 1 << u"MMM"_qs;
    QTest::newRow("2 kanji gothic") << 2 << u"MMG"_qs;
    QTest::newRow("3 kanji mincho") << 3 << u"GGM"_qs;
    // The name has no alphanumerics, so the gothic part of this mode does not show and all three
    // cells are mincho.
    QTest::newRow("4 alphanumerics gothic") << 4 << u"MMM"_qs;
    QTest::newRow("9 out of range") << 9 << u"GGG"_qs;
}

void ChimeiElementTest::faceOfEachCell() {
    QFETCH(int, fontMode);
    QFETCH(QString, faces);
    const QString name = u"バス停"_qs;
    ChimeiCtl_E element;
    element.setFontMode(int16_t(fontMode));
    element.SetChimei(name);
    const QList<int> tops{16, 80, 144};
    for (int i = 0; i < 3; ++i) {
        const bool gothic = faces[i] == u'G';
        const QString piece = name.mid(i, 1);
        const ChimeiDotRows shown = cellDots(element.strip(), 2, tops[i]);
        QCOMPARE(shown, plain(piece, gothic ? ChimeiFace::Gothic : ChimeiFace::Mincho));
        // Makes sure that the two faces draw this piece differently; if they did not, the
        // comparison above could not tell a wrong face.
        QVERIFY(shown != plain(piece, gothic ? ChimeiFace::Mincho : ChimeiFace::Gothic));
    }
}

void ChimeiElementTest::boldThickensTheGlyph() {
    ChimeiCtl_E element;
    element.SetChimei(u"停"_qs);
    const int regular = dotCount(cellDots(element.strip(), 2, 80));
    element.setFontBold(true);
    // Setting the same text again still redraws it, which is how the new weight reaches the strip.
    element.SetChimei(u"停"_qs);
    const ChimeiDotRows bold = cellDots(element.strip(), 2, 80);
    QCOMPARE(bold, plain(u"停"_qs, ChimeiFace::Gothic, true));
    QVERIFY2(dotCount(bold) > regular + 10,
             qPrintable(QStringLiteral("%1 vs %2").arg(dotCount(bold)).arg(regular)));
}

void ChimeiElementTest::halfWidthPairSharesACell() {
    ChimeiCtl_E element;
    element.SetChimei(u"AB"_qs);
    const ChimeiDotRows cell = cellDots(element.strip(), 2, 80);
    QCOMPARE(cell, plain(u"AB"_qs));
    // "A" in the left half of the raster, "B" in the right.
    ChimeiDotRows left{};
    ChimeiDotRows right{};
    for (size_t j = 0; j < 16; ++j) {
        // The low byte holds columns 0 to 7, the left half of the cell, and the high byte columns
        // 8 to 15.
        left[j] = cell[j] & 0x00FF;
        right[j] = cell[j] & 0xFF00;
    }
    QCOMPARE(left, plain(u"A"_qs));
    // "B" rendered alone stands at the left, so the right half is moved back by 8 columns before
    // comparing.
    QCOMPARE(shifted(right, -8, 0), plain(u"B"_qs));
}

void ChimeiElementTest::oddByteLengths() {
    ChimeiCtl_E element;
    // One cell and a byte: the byte lands on the first cell (the pitch is 0).
    element.SetChimei(u"停A"_qs);
    // A full-width character counts as two bytes and "A" as one. The "A" is drawn over the first
    // character without erasing it, so the cell shows the dots of both.
    QCOMPARE(cellDots(element.strip(), 2, 80), united(plain(u"停"_qs), plain(u"A"_qs)));
    // A single byte stands at the top.
    element.SetChimei(u"A"_qs);
    QCOMPARE(cellDots(element.strip(), 2, 0), plain(u"A"_qs));
    QCOMPARE(element.strip().litCount(), dotCount(plain(u"A"_qs)));
    // From two cells on the byte falls below the strip, standing or scrolling.
    for (const QString& name : {u"駅前"_qs, u"中央公園入口"_qs, u"中央公園入口前"_qs}) {
        element.SetChimei(name);
        // Taken before the "A" is added. Equal pictures then mean that the extra byte neither lit
        // a dot nor moved the other characters.
        const QImage whole = element.strip().toImage();
        element.SetChimei(name + u'A');
        QCOMPARE(element.strip().toImage(), whole);
    }
}

void ChimeiElementTest::foreColorLeavesShownDotsAlone() {
    ChimeiCtl_E element;
    element.SetChimei(u"停"_qs);
    const int dots = element.strip().litCount();
    element.setForeColor(0x0000FF);
    // The colour is used when a dot is drawn, so dots already on the strip keep the old one until
    // the name is set again.
    QCOMPARE(dotCount(cellDots(element.strip(), 2, 80, kDefaultFore)), dots);
    element.SetChimei(u"停"_qs);
    QCOMPARE(dotCount(cellDots(element.strip(), 2, 80, 0x0000FF)), dots);
    // The redraw left no dot of the old colour behind in the cell.
    QCOMPARE(dotCount(cellDots(element.strip(), 2, 80, kDefaultFore)), 0);
}

void ChimeiElementTest::backColorErasesTheName() {
    ChimeiCtl_E element;
    element.resize(element.sizeHint());
    element.SetChimei(u"停留所"_qs);
    element.setBackColor(0x000000);
    QVERIFY(element.strip().isBlank());
    QCOMPARE(element.shownName(), QString());
    // The strip and the frame's window are the new colour, dot positions included.
    const QImage frame = element.Picture2().grab().toImage();
    const qreal ratio = frame.devicePixelRatio();
    // Points in the frame, with the strip's origin at (1, 2): (33, 190) is strip pixel (32, 188),
    // both even and so a place where a dot can stand. A grab is in device pixels, hence the
    // scaling by the ratio.
    for (const QPoint logical : {QPoint(3, 3), QPoint(17, 97), QPoint(33, 190)}) {
        QCOMPARE(frame.pixel((QPointF(logical) * ratio).toPoint()), qRgb(0, 0, 0));
    }
    element.SetChimei(u"停留所"_qs);
    QCOMPARE(cellDots(element.strip(), 2, 80), plain(u"留"_qs));
}

void ChimeiElementTest::appearanceSizesTheFrame_data() {
    QTest::addColumn<int>("appearance");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<int>("border");
    QTest::addColumn<QRgb>("corner");
    // A fresh element already has appearance 1, yet its frame is 196 high. Setting the same value
    // again sizes the frame anew to 195 and erases the name, so the setter is not without effect
    // when the value is unchanged.
    QTest::newRow("sunken") << 1 << QSize(37, 195) << 2 << qRgb(128, 128, 128);
    // The window keeps its width of 33 in both styles, 37 - 2 * 2 and 35 - 2 * 1; its height is
    // 191 when sunken and 183 when flat.
    QTest::newRow("flat") << 0 << QSize(35, 185) << 1 << qRgb(0, 0, 0);
    QTest::newRow("other values are flat") << 4 << QSize(35, 185) << 1 << qRgb(0, 0, 0);
}

void ChimeiElementTest::appearanceSizesTheFrame() {
    QFETCH(int, appearance);
    QFETCH(QSize, frame);
    QFETCH(int, border);
    QFETCH(QRgb, corner);
    ChimeiCtl_E element;
    element.SetChimei(u"停"_qs);
    element.setAppearance(int16_t(appearance));
    QCOMPARE(element.Picture2().size(), frame);
    QCOMPARE(element.Picture1().parentWidget()->geometry(),
             QRect(QPoint(border, border), frame - QSize(2 * border, 2 * border)));
    // The strip's background is set again, which erases its dots.
    QVERIFY(element.strip().isBlank());
    const QImage shot = element.Picture2().grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    QCOMPARE(shot.pixel(0, 0), corner);
    const QPoint insideCorner = (QPointF(border, border) * ratio).toPoint();
    QCOMPARE(shot.pixel(insideCorner), toQColor(kDefaultBack).rgb());
}

void ChimeiElementTest::dotsAreCrispSquaresOnScreen() {
    ChimeiCtl_E element;
    element.show();
    QVERIFY(QTest::qWaitForWindowExposed(&element));
    element.SetChimei(u"停"_qs);
    // RGB32 gives each pixel full alpha, so the values compare directly with rgb().
    const QImage shot = element.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int ratio = qRound(shot.devicePixelRatio());
    const QRgb fore = toQColor(kDefaultFore).rgb();
    const QRgb back = toQColor(kDefaultBack).rgb();
    int lit = 0;
    // The window shows strip columns 1 ... 33; the dots lie at 2 ... 32.
    for (int sy = 80; sy < 112; ++sy) {
        for (int sx = 1; sx <= 33; ++sx) {
            const QPoint logical = kStripInFrame + QPoint(sx, sy);
            const bool dot = element.strip().pixel(sx, sy) == kDefaultFore;
            lit += dot;
            // An unlit dot position is not compared with the background here. The count over the
            // whole picture at the end still shows that it does not have the dot colour.
            if (!dot && sx % 2 == 0 && sy % 2 == 0) {
                continue;
            }
            // Every device pixel of a logical pixel shows one colour, with no smoothing.
            for (int dy = 0; dy < ratio; ++dy) {
                for (int dx = 0; dx < ratio; ++dx) {
                    const QPoint device = logical * ratio + QPoint(dx, dy);
                    QCOMPARE(shot.pixel(device), dot ? fore : back);
                }
            }
        }
    }
    // The loop covered the visible columns of one cell, so equal counts mean that no lit dot is
    // hidden beyond the window's edges or stands in another place.
    QCOMPARE(lit, element.strip().litCount());
    int foreOnScreen = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            foreOnScreen += shot.pixel(x, y) == fore;
        }
    }
    // A logical pixel covers ratio x ratio device pixels. An exact total rules out the dot colour
    // anywhere else, the frame included.
    QCOMPARE(foreOnScreen, lit * ratio * ratio);
}

void ChimeiElementTest::emptyNameClearsTheStrip() {
    ChimeiCtl_E element;
    element.SetChimei(u"停留所"_qs);
    element.SetChimei(QString());
    QVERIFY(element.strip().isBlank());
    // The strip is back at its resting place, so the next name does not start from a scrolled
    // position.
    QCOMPARE(element.Picture1().y(), 0);
    QCOMPARE(element.shownName(), QString());
    QVERIFY(!element.isScrolling());
}

void ChimeiElementTest::accessibleTextIsTheShownName() {
    QWidget window;
    // The window owns the element and deletes it, so it must not be deleted here.
    auto* element = new ChimeiCtl_E(&window);
    window.show();
    // Asked for once and kept: the later reads must follow each new name through this same
    // interface.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(element);
    QVERIFY(face && face->textInterface());
    QCOMPARE(face->role(), QAccessible::StaticText);
    QCOMPARE(face->text(QAccessible::Name), u"停名"_qs);
    QCOMPARE(face->textInterface()->text(0, -1), QString());
    element->SetChimei(u"停留所"_qs);
    QCOMPARE(face->textInterface()->text(0, -1), u"停留所"_qs);
    // The long vowel in this name is drawn as a vertical stroke, but the text read out must keep
    // the character the caller gave.
    element->SetChimei(u"ラーメン横丁"_qs);
    QCOMPARE(face->textInterface()->text(0, -1), u"ラーメン横丁"_qs);
    QCOMPARE(face->text(QAccessible::Name), u"停名"_qs);
    element->SetChimei(QString());
    QCOMPARE(face->textInterface()->text(0, -1), QString());
}

void ChimeiElementTest::callersTextIsLeftAlone() {
    ChimeiCtl_E element;
    QString name = u"ラーメン"_qs;
    element.SetChimei(name);
    QCOMPARE(name, u"ラーメン"_qs);
    // Four characters stand at 8, 56, 104 and 152, so 56 is the long vowel's cell. It shows the
    // stroke although the caller's string still has the original character.
    QCOMPARE(cellDots(element.strip(), 2, 56), plain(u"丨"_qs));
    // DrawDot16 writes the substitution back into its piece.
    element.SetChimei(QString());
    QString piece = u"ー"_qs;
    // Draws one cell directly, with its top-left dot at strip pixel (2, 0). The piece must be a
    // variable, because the call changes it.
    element.DrawDot16(2, 0, piece);
    QCOMPARE(piece, u"丨"_qs);
    QCOMPARE(cellDots(element.strip(), 2, 0), plain(u"丨"_qs));
}

void ChimeiElementTest::boardHoldsTheDisplay() {
    FakeChoosers choosers;
    FakeClock clock;
    Form1 board(choosers, clock);
    ChimeiCtl_E& display = board.ChimeiCtl();
    QCOMPARE(board.findChild<ChimeiCtl_E*>(u"ChimeiCtl"_qs), &display);
    QCOMPARE(display.geometry(), BoardLayout::kChimeiCtl);
    QCOMPARE(display.BackColor(), kDefaultBack);
    QCOMPARE(display.Speed(), int16_t(5));
    QVERIFY(display.strip().isBlank());

    // A name shows in the board's own picture at the display's place.
    board.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    display.SetChimei(u"停"_qs);
    const QImage shot = board.grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    int lit = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixel(x, y) == toQColor(kDefaultFore).rgb()) {
                ++lit;
                const QPoint logical(int(x / ratio), int(y / ratio));
                // The whole board is searched, so a pixel of the dot colour outside the display's
                // rectangle fails the test.
                QVERIFY(BoardLayout::kChimeiCtl.contains(logical));
            }
        }
    }
    // Each lit dot should appear as ratio * ratio device pixels; fewer would mean that part of the
    // name is covered or cut off on the board.
    QCOMPARE(lit, qRound(display.strip().litCount() * ratio * ratio));
}

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::ChimeiElementTest)

#include "test_chimei_element.moc"
