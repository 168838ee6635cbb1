// Tests of what assistive technology reads of the board's elements.
#include "board/ChimeiCtl_E.h"
#include "board/Form1.h"
#include "board/M_Degit.h"
#include "core/board/BoardLayout.h"
#include "support/FakeChoosers.h"
#include "support/FakeClock.h"
#include "support/TestMain.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>

Q_DECLARE_METATYPE(fareboard::DegitValue)

namespace fareboard::test {

namespace {

using namespace Qt::StringLiterals;

// What assistive technology reads of an element: its name, and its text through the text
// interface, whole, as AT-SPI asks for it (end offset -1).
struct Read {
    QString name;
    QString text;
    QString value;
};

Read readOf(QWidget& element) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&element);
    if (!face || !face->textInterface()) {
        return {};
    }
    return {face->text(QAccessible::Name), face->textInterface()->text(0, -1),
            face->text(QAccessible::Value)};
}

struct Board {
    FakeChoosers choosers;
    FakeClock clock;
    Form1 form{choosers, clock};

    Board() { form.show(); }
};

} // namespace

class BoardAccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    // Each fare cell reads as the ticket number it belongs to, and its ticket-number label
    // points at it, whatever the label shows.
    void cellsReadAsTheirTicketNumbers() {
        Board board;
        board.form.fillCells(230);
        for (int n = 1; n <= BoardLayout::kCellCount; ++n) {
            M_Degit& cell = board.form.Degit(n);
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&cell);
            QVERIFY(face);
            QCOMPARE(face->role(), QAccessible::StaticText);
            QCOMPARE(readOf(cell).name, u"整理券 %1"_s.arg(n));
            QCOMPARE(readOf(cell).text, u"230"_s);
            const auto labels = face->relations(QAccessible::Label);
            QCOMPARE(labels.size(), 1);
            QCOMPARE(labels.first().first->object(), &board.form.lblSeiriNum(n));
        }
    }

    // The text is what the cell lights: nothing when it is blank, the segments' own texts as
    // they are shown; the value says the same.
    void cellTextIsWhatItLights_data() {
        QTest::addColumn<DegitValue>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("fare") << DegitValue(1250) << u"1250"_s;
        QTest::newRow("dashes") << DegitValue(u"----"_s) << u"----"_s;
        QTest::newRow("blank") << DegitValue(QString()) << QString();
    }

    void cellTextIsWhatItLights() {
        QFETCH(DegitValue, value);
        QFETCH(QString, text);
        Board board;
        M_Degit& cell = board.form.Degit(7);
        cell.setValue(value);
        QCOMPARE(readOf(cell).text, text);
        QCOMPARE(readOf(cell).value, text);
        QCOMPARE(QAccessible::queryAccessibleInterface(&cell)->textInterface()->characterCount(),
                 int(text.size()));
    }

    // The lamp test reads as every segment lit; erasing the board leaves every cell blank.
    void lampTestAndEraseRead() {
        Board board;
        board.form.resetCells(true);
        QCOMPARE(readOf(board.form.Degit(1)).text, u"8888"_s);
        board.form.resetCells(false);
        for (int n = 1; n <= BoardLayout::kCellCount; ++n) {
            QCOMPARE(readOf(board.form.Degit(n)).text, QString());
        }
    }

    // The board's stop-name strip reads as "停名" with the whole name it shows, also while a
    // long name scrolls through it; parts of the text come as asked.
    void stripReadsTheWholeStopName() {
        Board board;
        ChimeiCtl_E& strip = board.form.ChimeiCtl();
        const QString longName = u"ＪＲ駅前（北口）バスターミナル"_s;
        strip.SetChimei(longName);
        QVERIFY(strip.isScrolling());
        QCOMPARE(readOf(strip).name, u"停名"_s);
        QCOMPARE(readOf(strip).text, longName);
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(&strip)->textInterface();
        QCOMPARE(text->characterCount(), int(longName.size()));
        QCOMPARE(text->text(4, 6), u"（北"_s);
        QCOMPARE(text->text(12, 99), u"ミナル"_s);
        QCOMPARE(text->text(-4, 2), u"ＪＲ"_s);
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::BoardAccessibilityTest)

#include "test_board_accessibility.moc"
