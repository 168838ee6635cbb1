// Tests of SeirikenNumSet: the ticket-number labels in each format.
#include "board/Form1.h"
#include "board/mdlModel.h"
#include "core/board/BoardLayout.h"
#include "core/board/PanelPictures.h"
#include "core/platform/AppError.h"
#include "core/settings/OptionsModel.h"
#include "support/FakeChoosers.h"
#include "support/FakeClock.h"
#include "support/FakeMessageBoxes.h"
#include "support/TestMain.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>

namespace fareboard::test {

namespace {

// The face expected on the first label when it holds a word or the blank that takes a word's
// place.
const QString kWordFamily = QStringLiteral("IPAPGothic");

// The order of the members matters: the options take their date from the clock, and the model is
// built from the form, the message boxes and the options, so it comes last and is destroyed first.
struct Board {
    FakeChoosers choosers;
    FakeClock clock;
    Form1 form{choosers, clock};
    FakeMessageBoxes boxes;
    OptionsModel options{clock.now().date()};
    mdlModel model{form, boxes, options};

    QString text(int n) { return form.lblSeiriNum(n).text(); }
};

} // namespace

// The ticket-number labels in each format of Combo2, with and without the leading zero.
class SeirikenNumSetTest : public QObject {
    Q_OBJECT

private slots:
    void writesTheFormat_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("pad");
        // Labels 1, 2, 10 and 40, and the face of label 1.
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("family");

        // The digits' face is read from the program, while the words' face is a literal, so the
        // two sides of the switch are checked independently.
        const QString digits = ticketNumberFont().family();
        const QString words = kWordFamily;
        QTest::newRow("0: 1 ... 40") << 0 << 0 << QStringList{"１", "２", "１０", "４０"} << digits;
        QTest::newRow("0 padded") << 0 << 1 << QStringList{"０１", "０２", "１０", "４０"}
                                  << digits;
        // Formats 1, 2, 4, 6, 8 and 10 put n - 1 on label n, and the others of the list put n:
        // label 10 reads 9 here and 10 in format 0.
        QTest::newRow("1: 0 ... 39") << 1 << 0 << QStringList{"０", "１", "９", "３９"} << digits;
        QTest::newRow("1 padded") << 1 << 1 << QStringList{"００", "０１", "０９", "３９"}
                                  << digits;
        QTest::newRow("2: なし, 1 ... 39")
            << 2 << 0 << QStringList{"な し", "１", "９", "３９"} << words;
        QTest::newRow("3: なし, 2 ... 40")
            << 3 << 0 << QStringList{"な し", "２", "１０", "４０"} << words;
        // Padding applies to the numbers alone. The word stays as it is, and numbers of two digits
        // gain nothing.
        QTest::newRow("3 padded") << 3 << 1 << QStringList{"な し", "０２", "１０", "４０"}
                                  << words;
        QTest::newRow("4: 無券, 1 ... 39")
            << 4 << 0 << QStringList{"無 券", "１", "９", "３９"} << words;
        QTest::newRow("5: 無券, 2 ... 40")
            << 5 << 0 << QStringList{"無 券", "２", "１０", "４０"} << words;
        QTest::newRow("6: 券なし, 1 ... 39")
            << 6 << 0 << QStringList{"券なし", "１", "９", "３９"} << words;
        QTest::newRow("7: 券なし, 2 ... 40")
            << 7 << 1 << QStringList{"券なし", "０２", "１０", "４０"} << words;
        QTest::newRow("8: 券無し, 1 ... 39")
            << 8 << 1 << QStringList{"券無し", "０１", "０９", "３９"} << words;
        QTest::newRow("9: 券無し, 2 ... 40")
            << 9 << 0 << QStringList{"券無し", "２", "１０", "４０"} << words;
        // The blank counts as a word: the first label still changes to the words' face.
        QTest::newRow("10: blank, 1 ... 39")
            << 10 << 0 << QStringList{"", "１", "９", "３９"} << words;
        QTest::newRow("10 padded") << 10 << 1 << QStringList{"", "０１", "０９", "３９"} << words;
        QTest::newRow("11: blank, 2 ... 40")
            << 11 << 0 << QStringList{"", "２", "１０", "４０"} << words;
        // Outside the list only the first label changes: the others keep what format 1
        // wrote before ("００" ... "３９").
        QTest::newRow("12") << 12 << 0 << QStringList{"", "０１", "０９", "３９"} << words;
        QTest::newRow("32767") << 32767 << 1 << QStringList{"", "０１", "０９", "３９"} << words;
        // Below the list the first label keeps its text but still gets the digits' face; above the
        // list it is blanked and gets the words' face. The rows with 32767 and -32768 are the ends
        // of the 16-bit range.
        QTest::newRow("-1") << -1 << 0 << QStringList{"００", "０１", "０９", "３９"} << digits;
        QTest::newRow("-32768") << -32768 << 1 << QStringList{"００", "０１", "０９", "３９"}
                                << digits;
    }
    void writesTheFormat() {
        QFETCH(int, format);
        QFETCH(int, pad);
        QFETCH(QStringList, texts);
        QFETCH(QString, family);
        Board board;
        // Puts known texts on the labels first, from 00 to 39, so that a format which leaves a
        // label alone can be told from one that writes it.
        board.model.SeirikenNumSet(1, 1);
        // Starts the label on a third face, so the family found afterwards must have been set by
        // the call under test.
        board.form.lblSeiriNum(1).setFont(otherFace());

        board.model.SeirikenNumSet(int16_t(format), int16_t(pad));
        QCOMPARE((QStringList{board.text(1), board.text(2), board.text(10), board.text(40)}),
                 texts);
        QCOMPARE(board.form.lblSeiriNum(1).font().family(), family);
        // The other labels keep the digits' face.
        QCOMPARE(board.form.lblSeiriNum(2).font(), ticketNumberFont());
        // Formats outside the list are not treated as errors, so no row may bring up a message.
        QVERIFY(board.boxes.shown().isEmpty());
    }

    // Every label from the first numbered one holds its own number, in order.
    void numbersRunInOrder() {
        Board board;
        board.model.SeirikenNumSet(2, 1);
        // Label 1 holds the word in this format, so the numbers begin on label 2, which reads 01.
        // The padding uses the full-width zero, like the digits.
        for (int n = 2; n <= BoardLayout::kCellCount; ++n) {
            QCOMPARE(board.text(n), QString(fullWidthNumber(n - 1)).rightJustified(2, u'０'));
        }
        // Following the padded format with a plain one also shows that neither the word nor the
        // leading zeros are left behind.
        board.model.SeirikenNumSet(0, 0);
        for (int n = 1; n <= BoardLayout::kCellCount; ++n) {
            QCOMPARE(board.text(n), fullWidthNumber(n));
        }
    }

    // The word's face is the real proportional Gothic, the word fits its label, and format 0
    // gives the first label the digits' face back.
    void firstLabelSwitchesItsFace() {
        Board board;
        QLabel& first = board.form.lblSeiriNum(1);
        board.model.SeirikenNumSet(3, 0);
        // QFontInfo names the font really used, while QFont would repeat the family asked for even
        // where it is not installed.
        QCOMPARE(QFontInfo(first.font()).family(), kWordFamily);
        // The switch changes the family alone; size and weight stay those of the digits.
        QCOMPARE(first.font().pixelSize(), ticketNumberFont().pixelSize());
        QVERIFY(first.font().bold());
        for (const QString word : {"な し", "無 券", "券なし", "券無し"}) {
            // Measured in the face the label has now, so this has to run before format 0 brings
            // the digits' face back.
            QVERIFY2(QFontMetrics(first.font()).horizontalAdvance(word) <= first.width(),
                     qPrintable(word));
        }
        board.model.SeirikenNumSet(0, 0);
        QCOMPARE(first.font(), ticketNumberFont());
        QCOMPARE(first.text(), QStringLiteral("１"));
    }

    void failureMessage() {
        QCOMPARE(SeirikenNumSetTexts::kCaption, QStringLiteral("エラー！"));
        // The message is built from an error made here, without a failing board. The code it
        // shows, 9, is the number of the subscript error.
        QCOMPARE(SeirikenNumSetTexts::failure(AppError(ErrorNumber::SubscriptOutOfRange)),
                 QStringLiteral("エラーです！\n\nコード：9\n\n内容：インデックスが有効範囲に"
                                "ありません。\n\nモジュール：IniIO-SeirikenNumSet( )"));
    }

private:
    // A face other than both of the switch's, to see that format 0 and negative ones set it.
    static QFont otherFace() { return QFont(QStringLiteral("IPAMincho")); }
};

} // namespace fareboard::test

// The class with Q_OBJECT stands in this .cpp, so the include of moc's code below is needed for
// linking.
FAREBOARD_TEST_MAIN(fareboard::test::SeirikenNumSetTest)

#include "test_seiriken_num_set.moc"
