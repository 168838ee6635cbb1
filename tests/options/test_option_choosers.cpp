// The folder, file, colour and date choosers of the dialog, and the folder opener.
#include "Options.h"

#include "board/M_Degit.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"
#include "widgets/ColourButton.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace fareboard::test {

namespace {

// The file button test compares the whole list with the filter the dialog passed on, so a changed
// label, pattern or order fails it.
const QList<FileFilter> kSoundTypes{{"Waveサウンド(*.wav)", "*.wav"},
                                    {"MP3サウンド(*.mp3)", "*.mp3"},
                                    {"MIDIシーケンス(*.mid)", "*.mid"}};
const QList<FileFilter> kPictureTypes{
    {"ビットマップ(*.bmp)", "*.bmp"}, {"GIF画像(*.gif)", "*.gif"}, {"JPEG画像(*.jpg)", "*.jpg"}};

// The colour a user sees in the middle of a button.
QColor faceColour(QWidget& button) {
    const QImage shot = button.grab().toImage();
    return shot.pixelColor(shot.width() / 2, shot.height() / 2);
}

} // namespace

// Each test builds its own Options, sets the answer a fake chooser will give, clicks a button of
// the dialog, and compares the recorded calls with the model and the controls. Qt Test runs the
// private slots as tests and takes the rows of a test from the slot of the same name ending in
// _data.
class OptionChoosersTest : public QObject {
    Q_OBJECT
private slots:
    void folderButtons();
    void fileButtons_data();
    void fileButtons();
    void openFolderButtons();
    void colourButtonsShareTheCustomTable();
    void colourButtonsDrawTheirColour_data();
    void colourButtonsDrawTheirColour();
    void digitColoursUpdateThePreview();
    void ticketDate();
    void forgetPlugin();
};

void OptionChoosersTest::folderButtons() {
    // Round 0 covers the fare folder and round 1 the broadcast folder. Options is made anew in
    // each round, so the recorded calls start again from none.
    for (int i = 0; i < 2; ++i) {
        Options options;
        auto& text = options.control<QLineEdit>(QStringLiteral("Text2(%1)").arg(i));
        auto& chooser = options.control<QPushButton>(QStringLiteral("Command3(%1)").arg(i));
        // The answer has to be in place before the click, because the chooser is asked while the
        // click is being handled.
        options.choosers.setFolderResult(QStringLiteral("/home/bus/データ"));
        chooser.click();
        QCOMPARE(options.choosers.folderCalls(),
                 QList<QString>{QStringLiteral("フォルダーを選択してください")});
        QCOMPARE(text.text(), QStringLiteral("/home/bus/データ"));
        // Cancelled: the folder stays.
        options.choosers.setFolderResult(QString());
        chooser.click();
        // Two calls show that the chooser was really asked again; without this, the unchanged text
        // below would also pass for a button that did nothing.
        QCOMPARE(options.choosers.folderCalls().size(), 2);
        QCOMPARE(text.text(), QStringLiteral("/home/bus/データ"));
        QCOMPARE(i == 0 ? options.model.fareFolder() : options.model.broadcastFolder(),
                 QStringLiteral("/home/bus/データ"));
    }
}

void OptionChoosersTest::fileButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("picture");
    // Number 2 is missing because it is no sound slot: the model refuses it, as it does 11.
    for (int slot : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10}) {
        QTest::addRow("sound %d", slot) << QStringLiteral("cmdSelectSound(%1)").arg(slot)
                                        << QStringLiteral("txtSelectSound(%1)").arg(slot) << false;
    }
    for (int state = 0; state < 3; ++state) {
        QTest::addRow("panel %d", state) << QStringLiteral("Command6(%1)").arg(state)
                                         << QStringLiteral("txtSelectPanel(%1)").arg(state) << true;
    }
}

void OptionChoosersTest::fileButtons() {
    QFETCH(QString, button);
    QFETCH(QString, target);
    QFETCH(bool, picture);
    Options options;
    // The picture buttons need individual panels, since their frames are disabled until then and
    // click() does nothing on a disabled button. The sound rows do not depend on it.
    options.model.setIndividualPanels(true);
    auto& chooser = options.control<QPushButton>(button);
    auto& text = options.control<QLineEdit>(target);
    // The picture rows get the same .wav answer: the text box takes the path that the chooser
    // returns, whatever its extension.
    options.choosers.setFileResult(QStringLiteral("/sounds/ピンポン.wav"));
    chooser.click();
    QCOMPARE(options.choosers.fileCalls().size(), 1);
    const FakeChoosers::FileCall& call = options.choosers.fileCalls().first();
    QCOMPARE(call.owner, &options.dialog);
    QCOMPARE(call.reserved, 0);
    QCOMPARE(call.initialName, QString());
    QCOMPARE(call.filter, picture ? kPictureTypes : kSoundTypes);
    QCOMPARE(call.title,
             picture ? QStringLiteral("パネル画像の選択") : QStringLiteral("サウンドの選択"));
    QCOMPARE(text.text(), QStringLiteral("/sounds/ピンポン.wav"));

    options.choosers.setFileResult(QString());
    chooser.click();
    QCOMPARE(options.choosers.fileCalls().size(), 2);
    QCOMPARE(text.text(), QStringLiteral("/sounds/ピンポン.wav"));
}

// Only an existing folder goes to the file manager; an empty text, a missing folder or a file
// are ignored without a message.
void OptionChoosersTest::openFolderButtons() {
    TempFolder temp;
    // The file serves twice: as a path that exists but is no folder, and below as the way to find
    // the folder that holds it.
    const QString file = temp.write(QStringLiteral("12.hy3"), "x");
    Options options;
    auto& fareButton = options.control<QPushButton>(QStringLiteral("Command10(0)"));
    fareButton.click();
    options.model.setFareFolder(temp.path(QStringLiteral("missing")));
    fareButton.click();
    options.model.setFareFolder(file);
    fareButton.click();
    // One check covers the three clicks above, because opened collects the folders in turn: the
    // empty text, the missing folder and the file each added nothing.
    QCOMPARE(options.opened, QList<QString>{});

    const QString folder = QFileInfo(file).absolutePath();
    options.model.setFareFolder(folder);
    fareButton.click();
    options.model.setBroadcastFolder(folder);
    options.control<QPushButton>(QStringLiteral("Command10(1)")).click();
    // One entry comes from each of the two buttons, both given the same folder.
    QCOMPARE(options.opened, (QList<QString>{folder, folder}));
    QCOMPARE(options.model.fareFolder(), folder);
}

void OptionChoosersTest::colourButtonsShareTheCustomTable() {
    Options options;
    // Ticket numbers go on first because Frame3 is disabled until then, and a click on a disabled
    // button would ask no chooser.
    options.model.setTicketNumbersShown(true);
    CustomColors defined{};
    defined[0] = 0x112233;
    defined[16] = 0x445566; // the 17th, beyond what Qt's own dialog shows
    options.choosers.setCustomColoursResult(defined);
    options.choosers.setColourResult(0x0000FF);
    options.control<QPushButton>(QStringLiteral("Command5(1)")).click();
    // The recorded call holds the colour the chooser was opened on, here the default of label 1,
    // not the colour that came back.
    QCOMPARE(options.choosers.colourCalls(), QList<OleColor>{0x00C000});
    QCOMPARE(options.model.labelColour(1), OleColor(0x0000FF));
    QCOMPARE(options.model.customColors(), defined);

    // Another button, cancelled: it is offered the same table and keeps its colour.
    options.choosers.setCustomColoursResult(std::nullopt);
    // No colour means the chooser was cancelled. This answer stays in force for the third click
    // below as well.
    options.choosers.setColourResult(std::nullopt);
    options.control<QPushButton>(QStringLiteral("Command9(0)")).click();
    QCOMPARE(options.choosers.customColoursSeen().size(), 2);
    // Index 1 is the second call. The table from the first button reaches this one through the
    // model, with its 17th entry intact.
    QCOMPARE(options.choosers.customColoursSeen()[1], defined);
    QCOMPARE(options.model.chimeiBackColour(), OleColor(0x808080));

    // A cancelled chooser may still change the custom colours.
    CustomColors changed = defined;
    // Only the custom table differs this time; the colour answer is still empty, so the lit digit
    // colour must keep its default.
    changed[5] = 0x00AA00;
    options.choosers.setCustomColoursResult(changed);
    options.control<QPushButton>(QStringLiteral("Command8(2)")).click();
    QCOMPARE(options.model.customColors(), changed);
    QCOMPARE(options.model.digitLitColour(), OleColor(0x72D2F8));
}

void OptionChoosersTest::colourButtonsDrawTheirColour_data() {
    QTest::addColumn<QString>("button");
    for (const char* name : {"Command5(0)", "Command5(1)", "Command5(2)", "Command8(0)",
                             "Command8(1)", "Command8(2)", "Command9(0)", "Command9(1)"}) {
        // The button's name is also the row's name, so a failure says which button it was.
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

void OptionChoosersTest::colourButtonsDrawTheirColour() {
    QFETCH(QString, button);
    Options options;
    options.model.setTicketNumbersShown(true);
    auto& colourButton = options.control<ColourButton>(button);
    // An empty caption is what makes the middle pixel below a fair sample of the face.
    QCOMPARE(colourButton.text(), QString());
    QCOMPARE(faceColour(colourButton), toQColor(colourButton.colour()));
    options.choosers.setColourResult(0x3366CC);
    QTest::mouseClick(&colourButton, Qt::LeftButton);
    QCOMPARE(colourButton.colour(), OleColor(0x3366CC));
    // The lowest byte of an OleColor is red: 0x3366CC gives red 0xCC, green 0x66 and blue 0x33.
    QCOMPARE(faceColour(colourButton), QColor(0xCC, 0x66, 0x33));
}

void OptionChoosersTest::digitColoursUpdateThePreview() {
    Options options;
    auto& preview = options.control<M_Degit>(QStringLiteral("M_Degit1"));
    // The answer is changed before each click, so the three buttons get different colours and a
    // mix-up between background, unlit and lit shows in the preview.
    options.choosers.setColourResult(0x000040);
    options.control<QPushButton>(QStringLiteral("Command8(0)")).click();
    options.choosers.setColourResult(0x202020);
    options.control<QPushButton>(QStringLiteral("Command8(1)")).click();
    options.choosers.setColourResult(0x00FF00);
    options.control<QPushButton>(QStringLiteral("Command8(2)")).click();
    QCOMPARE(preview.BackColor(), OleColor(0x000040));
    QCOMPARE(preview.BaseForeColor(), OleColor(0x202020));
    QCOMPARE(preview.DegitForeColor(), OleColor(0x00FF00));
    QCOMPARE(preview.litText(), QStringLiteral("123"));
    // The lit segments show in the new colour.
    const QImage shot = preview.grab().toImage();
    // The search ends at the first match. The limits leave room for softened edges, yet neither
    // other colour can pass: the background 0x000040 has green 0 and the unlit 0x202020 has green
    // 32, far from 200.
    bool litGreen = false;
    for (int y = 0; y < shot.height() && !litGreen; ++y) {
        for (int x = 0; x < shot.width() && !litGreen; ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            litGreen = pixel.green() > 200 && pixel.red() < 60 && pixel.blue() < 60;
        }
    }
    QVERIFY(litGreen);
}

void OptionChoosersTest::ticketDate() {
    Options options;
    // The preview is switched on first because its frames, Frame10 and Frame7, are disabled until
    // then.
    options.model.setUseTicketPreview(true);
    auto& chooser = options.control<QPushButton>(QStringLiteral("Command7"));
    options.choosers.setDateResult(QDate(2025, 1, 5));
    chooser.click();
    // The chooser opens on the date in the caption, which a new dialog sets to the test clock's
    // day, 2024/04/01.
    QCOMPARE(options.choosers.dateCalls(), QList<QDate>{QDate(2024, 4, 1)});
    // Month and day are padded to two digits, so 5 January 2025 becomes 2025/01/05.
    QCOMPARE(options.model.fixedTicketDate(), QStringLiteral("2025/01/05"));
    options.choosers.setDateResult(std::nullopt);
    chooser.click();
    // The second opening starts on the date chosen first, so the caption is read back as a date.
    QCOMPARE(options.choosers.dateCalls().last(), QDate(2025, 1, 5));
    QCOMPARE(options.model.fixedTicketDate(), QStringLiteral("2025/01/05"));
    // A caption that is no date starts the chooser on today.
    options.model.setFixedTicketDate(QStringLiteral("someday"));
    // The date answer is still empty from the step before, so this click is cancelled too and the
    // unreadable caption must survive it.
    chooser.click();
    QCOMPARE(options.choosers.dateCalls().last(), QDate(2024, 4, 1));
    QCOMPARE(options.model.fixedTicketDate(), QStringLiteral("someday"));
}

void OptionChoosersTest::forgetPlugin() {
    Options options;
    options.model.setUseTicketPreview(true);
    options.model.setTicketPluginPath(QStringLiteral("/plg/a.4SP"));
    // The list and the comment are filled by hand, without loading a plugin, so that there is
    // something to clear besides the path.
    options.control<QListWidget>(QStringLiteral("List1"))
        .addItem(QStringLiteral("日付の印字 ---> 可能"));
    options.control<QPlainTextEdit>(QStringLiteral("txtPlginComment"))
        .setPlainText(QStringLiteral("note"));
    auto& forget = options.control<QPushButton>(QStringLiteral("Command11"));
    QCOMPARE(forget.text(), QStringLiteral("×"));
    forget.click();
    QCOMPARE(options.model.ticketPluginPath(), QString());
    QCOMPARE(options.control<QListWidget>(QStringLiteral("List1")).count(), 0);
    QCOMPARE(options.control<QPlainTextEdit>(QStringLiteral("txtPlginComment")).toPlainText(),
             QString());
}

} // namespace fareboard::test

// The moc include that follows is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
FAREBOARD_TEST_MAIN(fareboard::test::OptionChoosersTest)

#include "test_option_choosers.moc"
