// Tests of a stop name as cells, their layout and their glyphs' placing.
#include "core/stopname/ChimeiCharacter.h"
#include "core/stopname/ChimeiLayout.h"
#include "support/TestMain.h"

#include <QTest>

// Checks how a stop name is cut into two-byte Shift_JIS cells, set on a strip, adjusted for
// vertical writing and given a gothic or mincho face. Each test is a pair: a _data function fills
// a table, and the function of the same name runs once for each row. The two are tied by the
// column names and types, so a column changed in one must change in the other's QFETCH too. The
// helpers turn a whole layout or a whole name into one value that a row can state.
Q_DECLARE_METATYPE(fareboard::ChimeiFace)

namespace fareboard::test {

namespace {

// Cells are counted from 1. An empty name still asks for the top of cell 1, which is why the
// "empty" row expects one top, 0, and not an empty list.
QList<int> tops(const ChimeiLayout& layout, int cells) {
    QList<int> result;
    for (int i = 1; i <= qMax(1, cells); ++i) {
        result.append(layout.top(i));
    }
    return result;
}

// Each character is asked for alone, so half-width characters are not paired into a cell here. A
// face other than Gothic counts as M.
QString faceLetters(const QString& name, int16_t fontMode) {
    QString letters;
    for (const QChar c : name) {
        letters += chimeiFace(QString(c), fontMode) == ChimeiFace::Gothic ? u'G' : u'M';
    }
    return letters;
}

} // namespace

// The stop name as cells: Shift_JIS pieces, where they stand, how each is adjusted for
// vertical writing and which face draws it.
class ChimeiTextTest : public QObject {
    Q_OBJECT
private slots:
    // A full-width character after an odd number of half-width ones falls across two of the
    // display's two-byte pieces; every later one does too, until another half-width
    // character puts them back in step.
    void splitCharacters_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<QString>("characters");
        QTest::newRow("full-width only") << "桜町２丁目" << QList<int>{} << "";
        // 桜町 fills bytes 1 to 4 and the digit byte 5, so 丁 lies on bytes 6 and 7 and 目 on 8 and 9,
        // each across a border between pieces. They are the fourth and fifth characters, counted
        // from 1.
        QTest::newRow("a half-width digit inside") << "桜町2丁目" << QList<int>{4, 5} << "丁目";
        QTest::newRow("two half-width digits") << "桜町12丁目" << QList<int>{} << "";
        // Each of these characters is a single byte, so none can lie across two pieces.
        QTest::newRow("half-width katakana only") << "ﾊﾞｽﾀｰﾐﾅﾙ" << QList<int>{} << "";
        QTest::newRow("one at the start") << "A駅前" << QList<int>{2, 3} << "駅前";
        // The first digit takes byte 1, so 丁 (2 and 3) and 目 (4 and 5) are split. The second digit
        // takes byte 6, and 番 starts a fresh piece at byte 7.
        QTest::newRow("back in step") << "1丁目2番" << QList<int>{2, 3} << "丁目";
        QTest::newRow("empty") << "" << QList<int>{} << "";
    }
    void splitCharacters() {
        QFETCH(QString, name);
        QFETCH(QList<int>, positions);
        QFETCH(QString, characters);
        QList<int> foundPositions;
        QString found;
        // The slot has the same name as the function under test and would hide it, so the call
        // needs its namespace.
        for (const SplitCharacter& split : fareboard::splitCharacters(name)) {
            foundPositions.append(split.position);
            found += split.character;
        }
        QCOMPARE(foundPositions, positions);
        QCOMPARE(found, characters);
    }

    void layoutTable_data();
    void layoutTable();
    void cellsOfTheShiftJisForm_data();
    void cellsOfTheShiftJisForm();
    void characterAdjustments_data();
    void characterAdjustments();
    void signedCodes_data();
    void signedCodes();
    void faceChoice_data();
    void faceChoice();
};

// The tops fit cells 32 high. Up to six share a strip of 192 with equal space above and below:
// four start at 8 with a step of 48, so the last ends at 152 + 32 = 184, 8 short of the end. The
// mode changes only the pair here: 32 and 128 leave a gap of 64 between the cells, 48 and 112 a
// gap of 32.
void ChimeiTextTest::layoutTable_data() {
    QTest::addColumn<int>("cells");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("expectedTops");
    QTest::addColumn<int>("stripHeight");
    QTest::newRow("empty") << 0 << 0 << QList<int>{0} << 192;
    QTest::newRow("one, centred") << 1 << 0 << QList<int>{80} << 192;
    QTest::newRow("two, wide pair") << 2 << 0 << QList<int>{32, 128} << 192;
    QTest::newRow("two, Mode 1 is wide") << 2 << 1 << QList<int>{32, 128} << 192;
    QTest::newRow("two, close pair") << 2 << 2 << QList<int>{48, 112} << 192;
    QTest::newRow("three") << 3 << 0 << QList<int>{16, 80, 144} << 192;
    QTest::newRow("three, Mode 2 alike") << 3 << 2 << QList<int>{16, 80, 144} << 192;
    QTest::newRow("four") << 4 << 0 << QList<int>{8, 56, 104, 152} << 192;
    QTest::newRow("five") << 5 << 0 << QList<int>{4, 42, 80, 118, 156} << 192;
    QTest::newRow("six") << 6 << 0 << QList<int>{0, 32, 64, 96, 128, 160} << 192;
    // From seven cells on they stand edge to edge and the strip grows with them: 7 * 32 = 224.
    QTest::newRow("seven scrolls") << 7 << 0 << QList<int>{0, 32, 64, 96, 128, 160, 192} << 224;
    QTest::newRow("ten scrolls") << 10 << 2
                                 << QList<int>{0, 32, 64, 96, 128, 160, 192, 224, 256, 288} << 320;
}

void ChimeiTextTest::layoutTable() {
    QFETCH(int, cells);
    QFETCH(int, mode);
    QFETCH(QList<int>, expectedTops);
    QFETCH(int, stripHeight);
    const ChimeiLayout layout = chimeiLayout(cells, int16_t(mode));
    QCOMPARE(tops(layout, cells), expectedTops);
    QCOMPARE(layout.stripHeight, stripHeight);
    // Scrolling must begin at the same count at which the strip outgrows 192.
    QCOMPARE(chimeiScrolls(cells), cells >= 7);
}

// A cell counts only when both its bytes are there, while a piece may be a single byte. Three
// bytes thus give 1 cell but 2 pieces, and one byte gives 0 cells and 1 piece.
void ChimeiTextTest::cellsOfTheShiftJisForm_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("byteLength");
    QTest::addColumn<int>("cellCount");
    QTest::addColumn<QStringList>("pieces");
    QTest::newRow("empty") << QString() << 0 << 0 << QStringList{};
    QTest::newRow("full-width") << u"停留所"_qs << 6 << 3
                                << QStringList{u"停"_qs, u"留"_qs, u"所"_qs};
    QTest::newRow("two half-width share a cell")
        << u"AB停"_qs << 4 << 2 << QStringList{u"AB"_qs, u"停"_qs};
    QTest::newRow("half-width kana") << u"ｱｲｳ"_qs << 3 << 1 << QStringList{u"ｱｲ"_qs, u"ｳ"_qs};
    QTest::newRow("odd length: last piece one byte")
        << u"停A"_qs << 3 << 1 << QStringList{u"停"_qs, u"A"_qs};
    QTest::newRow("a single byte") << u"A"_qs << 1 << 0 << QStringList{u"A"_qs};
    // The emoji is two UTF-16 units but yields a single "?", so the length is 2 + 1 = 3 bytes.
    QTest::newRow("outside CP932 becomes ?")
        << u"駅😀"_qs << 3 << 1 << QStringList{u"駅"_qs, u"?"_qs};
    QTest::newRow("wave dash of CP932") << u"～"_qs << 2 << 1 << QStringList{u"～"_qs};
}

void ChimeiTextTest::cellsOfTheShiftJisForm() {
    QFETCH(QString, name);
    QFETCH(int, byteLength);
    QFETCH(int, cellCount);
    QFETCH(QStringList, pieces);
    const ChimeiCells cells(name);
    QCOMPARE(cells.byteLength(), byteLength);
    QCOMPARE(cells.cellCount(), cellCount);
    QStringList actual;
    // Running to pieceCount and not to cellCount keeps a last piece of one byte in the comparison.
    for (int i = 1; i <= cells.pieceCount(); ++i) {
        actual.append(cells.piece(i));
    }
    QCOMPARE(actual, pieces);
    // Beyond the end (and before the start) a piece is empty.
    QCOMPARE(cells.piece(cells.pieceCount() + 1), QString());
    QCOMPARE(cells.piece(0), QString());
}

void ChimeiTextTest::characterAdjustments_data() {
    QTest::addColumn<QString>("piece");
    QTest::addColumn<int>("fontMode");
    QTest::addColumn<QString>("drawn");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<bool>("transposed");
    QTest::newRow("long vowel becomes the vertical stroke")
        << u"ー"_qs << 0 << u"丨"_qs << 0 << 0 << false;
    QTest::newRow("long vowel, mincho too") << u"ー"_qs << 1 << u"丨"_qs << 0 << 0 << false;
    // The nudge of one pixel depends on the font mode as well as on the character; the three rows
    // after this one hold the other side of that rule.
    QTest::newRow("申 nudged in gothic mode 0") << u"申"_qs << 0 << u"申"_qs << 1 << 0 << false;
    QTest::newRow("山 nudged in gothic mode 0") << u"山"_qs << 0 << u"山"_qs << 1 << 0 << false;
    QTest::newRow("山 not in mode 2") << u"山"_qs << 2 << u"山"_qs << 0 << 0 << false;
    QTest::newRow("申 not in mode 1") << u"申"_qs << 1 << u"申"_qs << 0 << 0 << false;
    // Each bracket, arrow and dash gets a row of its own, named by its code point, so a failure
    // tells which one it was. The character itself must stay as it is; only the flag is set.
    for (const QChar c : u"（）『』〔〕「」［］＜＞｛｝〈〉《》【】～＝→←⇒⇔"_qs) {
        QTest::addRow("transposed %04X", c.unicode())
            << QString(c) << 0 << QString(c) << 0 << 0 << true;
    }
    QTest::newRow("full stop to the upper right")
        << u"。"_qs << 0 << u"。"_qs << 10 << -10 << false;
    QTest::newRow("comma to the upper right") << u"、"_qs << 3 << u"、"_qs << 10 << -10 << false;
    QTest::newRow("anything else") << u"停"_qs << 0 << u"停"_qs << 0 << 0 << false;
    QTest::newRow("half-width hyphen") << u"-"_qs << 0 << u"-"_qs << 0 << 0 << false;
    QTest::newRow("two half-width match nothing") << u"(A"_qs << 0 << u"(A"_qs << 0 << 0 << false;
    QTest::newRow("half-width long vowel stays") << u"ｰｰ"_qs << 0 << u"ｰｰ"_qs << 0 << 0 << false;
    QTest::newRow("empty") << QString() << 0 << QString() << 0 << 0 << false;
}

void ChimeiTextTest::characterAdjustments() {
    QFETCH(QString, piece);
    QFETCH(int, fontMode);
    QFETCH(QString, drawn);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(bool, transposed);
    // The call may rewrite piece in place, as with ー turning into 丨, so piece is compared with
    // drawn only after it.
    const ChimeiAdjustment adjustment = adjustChimeiPiece(piece, int16_t(fontMode));
    QCOMPARE(piece, drawn);
    QCOMPARE(adjustment, (ChimeiAdjustment{dx, dy, transposed}));
}

// A two-byte code is read as a signed 16-bit number: 亜 is 0x889F, 34975, and 34975 - 65536 =
// -30561. A single byte stays positive even above 127, as ｱ with 0xB1 = 177 shows.
void ChimeiTextTest::signedCodes_data() {
    QTest::addColumn<QString>("piece");
    QTest::addColumn<int>("code");
    QTest::newRow("first kanji 亜") << u"亜"_qs << -30561;
    QTest::newRow("full-width zero") << u"０"_qs << -32177;
    QTest::newRow("full-width z") << u"ｚ"_qs << -32102;
    QTest::newRow("ideographic space") << u"\u3000"_qs << -32448;
    QTest::newRow("half-width A") << u"A"_qs << 65;
    QTest::newRow("half-width kana ｱ is positive") << u"ｱ"_qs << 177;
    QTest::newRow("first character of two") << u"Aｱ"_qs << 65;
    QTest::newRow("vertical stroke (IBM kanji)") << u"丨"_qs << -1432;
    QTest::newRow("empty") << QString() << 0;
}

void ChimeiTextTest::signedCodes() {
    QFETCH(QString, piece);
    QFETCH(int, code);
    QCOMPARE(int(chimeiSignedCode(piece)), code);
}

void ChimeiTextTest::faceChoice_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("fontMode");
    QTest::addColumn<QString>("faces");
    // One character of each kind, so each letter of the expected string answers for one kind:
    // katakana twice, kanji, full-width digit, half-width letter, half-width kana, and kanji
    // again.
    const QString mixed = u"バス停０Aｱ亜"_qs;
    QTest::newRow("0 gothic") << mixed << 0 << u"GGGGGGG"_qs;
    QTest::newRow("1 mincho") << mixed << 1 << u"MMMMMMM"_qs;
    QTest::newRow("2 kanji gothic, バス停") << u"バス停"_qs << 2 << u"MMG"_qs;
    QTest::newRow("2 kanji and single-byte gothic") << mixed << 2 << u"MMGMGGG"_qs;
    // Letter by letter the opposite of the row for mode 2, GGMGMMM against MMGMGGG.
    QTest::newRow("3 the reverse") << mixed << 3 << u"GGMGMMM"_qs;
    // Only the full-width digit and letters are gothic here; the half-width A is mincho like the
    // kana and the kanji.
    QTest::newRow("4 full-width alphanumerics gothic") << u"バ０ｚＡA停"_qs << 4 << u"MGGGMM"_qs;
    QTest::newRow("5 out of range: gothic") << mixed << 5 << u"GGGGGGG"_qs;
    QTest::newRow("-1 none chosen: gothic") << mixed << -1 << u"GGGGGGG"_qs;
}

void ChimeiTextTest::faceChoice() {
    QFETCH(QString, name);
    QFETCH(int, fontMode);
    QFETCH(QString, faces);
    QCOMPARE(faceLetters(name, int16_t(fontMode)), faces);
}

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::ChimeiTextTest)

#include "test_chimei_text.moc"
