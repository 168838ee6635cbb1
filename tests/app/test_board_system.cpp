// Tests of BoardSystem: the three windows wired together, from the start to the end.
#include "Simulator.h"

#include "app/BoardSystem.h"
#include "board/ChimeiCtl_E.h"
#include "board/Form1.h"
#include "board/M_Degit.h"
#include "core/board/BoardLayout.h"
#include "core/fares/DataIo.h"
#include "core/rules/ScreenReach.h"
#include "core/settings/OptionsModel.h"
#include "core/sound/SoundPlayer.h"
#include "core/speech/Announcements.h"
#include "core/speech/mdlM_Tape.h"
#include "core/ticket/TicketDrawing.h"
#include "operation/frmCtl.h"
#include "options/frmOption.h"
#include "support/CallLog.h"
#include "support/FakeChoosers.h"
#include "support/FakeClock.h"
#include "support/FakeMessageBoxes.h"
#include "support/FakeProgramEnd.h"
#include "support/FakeRunTimer.h"
#include "support/FakeSleeper.h"
#include "support/FakeSoundPlayer.h"
#include "support/FakeSpeechEngine.h"
#include "support/FakeTicketDrawing.h"
#include "support/Shot.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <algorithm>

namespace fareboard::test {

namespace {

using BoardLayout::kCellCount;

// Where the settings file would be: none there.
struct ProgramFolder {
    TempFolder programFolder;
};

// One simulator as the program starts it, on the bundled sample routes.
struct SampleSimulator : ProgramFolder, Simulator {
    SampleSimulator() : Simulator(programFolder.folder()) {
        start();
        const QString samples = sourcePath(QStringLiteral("samples"));
        system.options().setFareFolder(samples);
        system.options().setBroadcastFolder(samples);
    }
};

// The simulator with its real announcements over the sample routes, speaking through a
// recording engine.
struct TapeSimulator : ProgramFolder {
    CallLog log;
    FakeClock clock;
    FakeSleeper sleeper{&clock};
    FakeRunTimer runTimer;
    FakeMessageBoxes boxes;
    FakeChoosers choosers;
    FakeSoundPlayer sound{&log};
    FakeTicketDrawing ticket;
    FakeProgramEnd programEnd;
    OptionsModel* options = nullptr;
    mdlM_Tape tape{
        sound, [this] { return std::make_unique<FakeSpeechEngine>(&log); },
        [this] {
            return AnnouncementSounds{true, true, options->soundSlot(SoundSlot::PreAnnounce), {}};
        }};
    BoardSystem system{
        {programFolder.folder(), QStringLiteral("517")},
        BoardServices{choosers, clock, boxes, sleeper, sound, tape, ticket, programEnd, runTimer}};

    TapeSimulator() {
        options = &system.options();
        system.start();
        const QString samples = sourcePath(QStringLiteral("samples"));
        system.options().setFareFolder(samples);
        system.options().setBroadcastFolder(samples);
        system.options().setSoundSlot(SoundSlot::PreAnnounce, QStringLiteral("/s/chime.wav"));
    }
    void clickPanel(const QString& name) {
        auto* control = system.panel().findChild<QWidget*>(name);
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    }
};

// The screens' areas as windows are placed on them.
QList<QRect> screenAreas() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        areas.append(screen->availableGeometry());
    }
    return areas;
}

// Whether enough of the top of a window, as deep as a title bar, lies on one screen to catch it.
bool topWithinReach(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect top(frame.topLeft(), QSize(frame.width(), kReachableGrip.height()));
    for (const QRect& area : screenAreas()) {
        const QRect shown = area.intersected(top);
        if (shown.width() >= kReachableGrip.width() && shown.height() == top.height()) {
            return true;
        }
    }
    return false;
}

} // namespace

class BoardSystemTest : public QObject {
    Q_OBJECT
private slots:
    void routeKeyedOnThePanelIsShownOnTheBoard();
    void backlightAndOptionsReachTheBoard();
    void userPanelOnlyWhenPanelsAreSetOneByOne();
    void startUpShowsTheBlankBoardAtTheCorner();
    void closingTheBoardAsksTheEnd_data();
    void closingTheBoardAsksTheEnd();
    void everyWindowClosesOnceTheEndIsConfirmed();
    void closeRequestsWhileAskingDoNothing_data();
    void closeRequestsWhileAskingDoNothing();
    void aCellsDialogKeepsThePanelWaiting();
    void optionsOpenBesideTheBoard();
    void announcementsStepTheSampleRoute();
    void keptPlacesComeBackWithinReach_data();
    void keptPlacesComeBackWithinReach();
};

void BoardSystemTest::routeKeyedOnThePanelIsShownOnTheBoard() {
    SampleSimulator sim;
    Form1& board = sim.system.form1();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    QCOMPARE(board.windowTitle(), QStringLiteral("バステラボード - 型番:517"));

    sim.keys(QStringLiteral("系12区3"));
    sim.clickPanel(QStringLiteral("Command1(1)"));
    QCOMPARE(sim.boxes.texts(), QStringList());
    QCOMPARE(sim.sleeper.sleeps(), QList<int>{3000});

    const DataIo& data = sim.system.dataIo();
    const auto showsRow = [&](int row) {
        for (int n = 3; n <= 40; ++n) {
            if (board.Degit(n).Value() != DegitValue(data.FareTable(row).Cols[size_t(n - 1)])) {
                return false;
            }
        }
        return board.ChimeiCtl().shownName() == data.FareTable(row).StopName;
    };
    QCOMPARE(board.ChimeiCtl().shownName(), QStringLiteral("市役所前"));
    QVERIFY(showsRow(3));
    QCOMPARE(board.Degit(1).Value(), DegitValue(int16_t(0)));
    QCOMPARE(board.Degit(3).litText().trimmed(), QStringLiteral("170"));

    // Pictures to look at, when asked for: FAREBOARD_SHOTS=/tmp/shots.
    if (const QString shots = qEnvironmentVariable("FAREBOARD_SHOTS"); !shots.isEmpty()) {
        board.grab().save(shots + QStringLiteral("/board_route12.png"));
        sim.system.panel().grab().save(shots + QStringLiteral("/panel_route12.png"));
    }

    sim.clickPanel(QStringLiteral("Command2(1)"));
    QVERIFY(showsRow(4));
    sim.clickPanel(QStringLiteral("Command2(0)"));
    sim.clickPanel(QStringLiteral("Command2(0)"));
    QVERIFY(showsRow(2));
}

void BoardSystemTest::backlightAndOptionsReachTheBoard() {
    SampleSimulator sim;
    Form1& board = sim.system.form1();
    OptionsModel& options = sim.system.options();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    // The start applied the options: the labels are hidden and the stop-name display has
    // the dialog's colours.
    QVERIFY(board.lblSeiriNum(1).isHidden());
    QCOMPARE(board.ChimeiCtl().BackColor(), options.chimeiBackColour());
    QCOMPARE(board.Picture(), board.imgRes(0));

    sim.clickPanel(QStringLiteral("Option4(1)"));
    QCOMPARE(board.Picture(), board.imgRes(1));
    QCOMPARE(Form1::foreColor(board.lblSeiriNum(40)), OleColor(0x00C000));

    sim.whileOptionsOpen([&] {
        QVERIFY(!board.isEnabled());
        QVERIFY(!sim.system.panel().isEnabled());
        options.setTicketNumbersShown(true);
        options.setLabelColour(1, 0x0000FF);
        options.setDigitLitColour(0x00FF00);
        options.setTicketNumberFormat(3);
    });
    sim.clickPanel(QStringLiteral("Command4"));
    QVERIFY(!sim.system.optionsDialog().isVisible());
    QVERIFY(board.isEnabled());
    QVERIFY(sim.system.panel().isEnabled());
    QVERIFY(!board.lblSeiriNum(1).isHidden());
    QCOMPARE(Form1::foreColor(board.lblSeiriNum(1)), OleColor(0x0000FF));
    QCOMPARE(board.Degit(17).DegitForeColor(), OleColor(0x00FF00));
    QCOMPARE(board.Picture(), board.imgRes(1));
    if (const QString shots = qEnvironmentVariable("FAREBOARD_SHOTS"); !shots.isEmpty()) {
        board.grab().save(shots + QStringLiteral("/board_on1_labels.png"));
    }

    // ON2 lights the ON1 face with its own label colour.
    sim.clickPanel(QStringLiteral("Option4(2)"));
    QCOMPARE(board.Picture(), board.imgRes(1));
    QCOMPARE(Form1::foreColor(board.lblSeiriNum(1)), options.labelColour(2));
}

// The backlight shows a state's user panel only while the options set the panels one by one.
void BoardSystemTest::userPanelOnlyWhenPanelsAreSetOneByOne() {
    SampleSimulator sim;
    Form1& board = sim.system.form1();
    OptionsModel& options = sim.system.options();
    TempFolder folder;
    const QString panel = folder.path(QStringLiteral("on1.bmp"));
    QImage picture(596, 244, QImage::Format_RGB32);
    picture.fill(qRgb(200, 40, 60));
    QVERIFY(picture.save(panel, "BMP"));
    options.setUserPanelChosen(1, true);
    options.setPanelPath(1, panel);

    sim.clickPanel(QStringLiteral("Option4(1)"));
    QCOMPARE(board.Picture(), board.imgRes(1));
    options.setIndividualPanels(true);
    sim.clickPanel(QStringLiteral("Option4(1)"));
    QCOMPARE(board.Picture().pixel(300, 5), qRgb(200, 40, 60));
    sim.clickPanel(QStringLiteral("Option4(2)"));
    QCOMPARE(board.Picture(), board.imgRes(2));
    QVERIFY(sim.boxes.shown().isEmpty());
}

void BoardSystemTest::startUpShowsTheBlankBoardAtTheCorner() {
    FakeChoosers choosers;
    FakeClock clock;
    FakeMessageBoxes messageBoxes;
    FakeSleeper sleeper(&clock);
    FakeRunTimer runTimer;
    SilentSoundPlayer sound;
    NoAnnouncements announcements;
    BlankTicketDrawing ticketDrawing;
    FakeProgramEnd programEnd;
    TempFolder programFolder;
    BoardSystem system({programFolder.folder(), QStringLiteral("517")},
                       BoardServices{choosers, clock, messageBoxes, sleeper, sound, announcements,
                                     ticketDrawing, programEnd, runTimer});
    Form1& form = system.form1();
    form.move(200, 150);
    system.start();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QVERIFY(form.isVisible());
    QCOMPARE(form.pos(), QPoint(0, 0));
    QCOMPARE(form.Picture(), form.imgRes(0));
    QCOMPARE(form.imgRes(2), form.imgRes(1));
    QVERIFY(!form.mask().contains(QPoint(0, 0)));
    QVERIFY(form.mask().contains(QPoint(298, 0)));
    QVERIFY(!form.Timer1().isActive());
    for (int n = 1; n <= kCellCount; ++n) {
        QCOMPARE(form.Degit(n).Value(), DegitValue(QString()));
        QCOMPARE(form.Degit(n).litText(), QString());
    }
    // Cell 40 keeps the layout's shift of one: a value shows one position further left.
    QCOMPARE(form.Degit(40).Shift(), int16_t(1));
    form.Degit(39).setValue(12);
    form.Degit(40).setValue(12);
    QCOMPARE(form.Degit(40).layers().firstLitPosition,
             form.Degit(39).layers().firstLitPosition - 1);
    const Shot cell(form.Degit(40));
    const QColor litColour = toQColor(form.Degit(40).DegitForeColor());
    QVERIFY(!contains(cell, QRect(39, 0, 13, 20), litColour));
    QVERIFY(contains(cell, QRect(26, 0, 13, 20), litColour));

    // The board's face shows through around the cells.
    QCOMPARE(largestChange(Shot(form.imgRes(0)), Shot(form), QRect(10, 110, 20, 20)).lightness, 0);
}

// The board has no close of its own: the window system's close asks the panel's question. No
// leaves both windows as they were; yes ends the program as the panel's close does.
void BoardSystemTest::closingTheBoardAsksTheEnd_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("いいえ") << false;
    QTest::newRow("はい") << true;
}

void BoardSystemTest::closingTheBoardAsksTheEnd() {
    QFETCH(bool, yes);
    SampleSimulator sim;
    Form1& board = sim.system.form1();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    sim.boxes.setYesNoAnswer(yes ? MessageAnswer::Yes : MessageAnswer::No);
    QCOMPARE(board.close(), yes);
    QCOMPARE(sim.boxes.texts(), QStringList{QStringLiteral("バステラを終了しますか？")});
    QCOMPARE(sim.ended, yes);
    QCOMPARE(board.isVisible(), !yes);
    QVERIFY(sim.system.panel().isVisible() || yes);
    QCOMPARE(sim.sound.closeAllCount(), yes ? 1 : 0);
}

// Once the end is confirmed at the panel, the application's end closes every window; none may
// refuse, or the program would stay running without its board.
void BoardSystemTest::everyWindowClosesOnceTheEndIsConfirmed() {
    SampleSimulator sim;
    Form1& board = sim.system.form1();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    sim.boxes.setYesNoAnswer(MessageAnswer::Yes);
    QVERIFY(sim.system.panel().close());
    QVERIFY(sim.ended);
    QVERIFY(board.close());
    QCOMPARE(sim.boxes.shown().size(), 1);
}

// While the question is open, a further close request of either window asks nothing more and
// ends nothing; only the answer to the one question counts.
void BoardSystemTest::closeRequestsWhileAskingDoNothing_data() {
    QTest::addColumn<bool>("boardFirst");
    QTest::newRow("the board's close, then the panel's") << true;
    QTest::newRow("the panel's close, then the board's") << false;
}

void BoardSystemTest::closeRequestsWhileAskingDoNothing() {
    QFETCH(bool, boardFirst);
    SampleSimulator sim;
    Form1& board = sim.system.form1();
    frmCtl& panel = sim.system.panel();
    QWidget& first = boardFirst ? static_cast<QWidget&>(board) : panel;
    QWidget& second = boardFirst ? static_cast<QWidget&>(panel) : board;
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    bool secondClosed = true;
    sim.boxes.setYesNoAnswer(MessageAnswer::No);
    sim.boxes.setWhileShown([&](const FakeMessageBoxes::Shown&) { secondClosed = second.close(); });
    QVERIFY(!first.close());
    QVERIFY(!secondClosed);
    QCOMPARE(sim.boxes.shown().size(), 1);
    QVERIFY(!sim.ended);
    QVERIFY(board.isVisible() && panel.isVisible());

    sim.boxes.setWhileShown({});
    sim.boxes.setYesNoAnswer(MessageAnswer::Yes);
    second.close();
    QVERIFY(sim.ended);
    QVERIFY(!second.isVisible());
}

// While a cell's dialog is open on the board, the panel takes no clicks; it does again after.
void BoardSystemTest::aCellsDialogKeepsThePanelWaiting() {
    SampleSimulator sim;
    Form1& board = sim.system.form1();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    bool panelEnabledWhileOpen = true;
    sim.choosers.setDuringDlg100([&](const FakeChoosers::Dlg100Call&) {
        panelEnabledWhileOpen = sim.system.panel().isEnabled();
    });
    QTest::mouseDClick(&board.Degit(5), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(sim.choosers.dlg100Calls().size(), 1);
    QVERIFY(!panelEnabledWhileOpen);
    QVERIFY(sim.system.panel().isEnabled());
}

// The options open where the board they change stays in view, whole on its screen, when the
// screen has room beside the board.
void BoardSystemTest::optionsOpenBesideTheBoard() {
    SampleSimulator sim;
    Form1& board = sim.system.form1();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    QRect placed;
    sim.whileOptionsOpen([&] { placed = sim.system.optionsDialog().frameGeometry(); });
    sim.clickPanel(QStringLiteral("Command4"));
    QVERIFY(!placed.isNull());
    const QRect area = board.screen()->availableGeometry();
    const QRect face = board.frameGeometry();
    const bool room = area.height() - face.height() >= placed.height() ||
                      area.width() - face.width() >= placed.width();
    if (!room) {
        QSKIP("this screen has no room beside the board");
    }
    QVERIFY(!placed.intersects(face));
    QVERIFY(area.contains(placed));
}

// On the sample route, "送り" speaks the greeting first, then each stop with its chime, and
// the stops' announcements step the fares.
void BoardSystemTest::announcementsStepTheSampleRoute() {
    TapeSimulator sim;
    Form1& board = sim.system.form1();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    auto* group = sim.system.panel().findChild<QGroupBox*>(QStringLiteral("grpM_Tape"));
    QCOMPARE(group->title(), QStringLiteral("音合使用可"));
    for (const QString& key :
         {QStringLiteral("CommandButton1(10)"), QStringLiteral("CommandButton1(1)"),
          QStringLiteral("CommandButton1(2)"), QStringLiteral("Command1(1)")}) {
        sim.clickPanel(key);
    }
    QCOMPARE(board.ChimeiCtl().shownName(), QStringLiteral("ＪＲ駅前（北口）"));
    QVERIFY(group->isEnabled());
    sim.log.clear();
    sim.clickPanel(QStringLiteral("cmdTapeNext"));
    QVERIFY(sim.log.entries().last().startsWith(QStringLiteral("state")));
    QVERIFY(sim.log.entries().contains(QStringLiteral("SndPlay S3 /s/chime.wav")));
    QVERIFY(sim.log.entries().join(u'|').contains(QStringLiteral("speak 毎度ご乗車")));
    QCOMPARE(board.ChimeiCtl().shownName(), QStringLiteral("ＪＲ駅前（北口）"));
    sim.log.clear();
    sim.clickPanel(QStringLiteral("cmdTapeNext"));
    QVERIFY(sim.log.entries().contains(
        QStringLiteral("speak 次は、本町です。お降りの方はお近くのボタンを押してください。")));
    QCOMPARE(board.ChimeiCtl().shownName(), QStringLiteral("本町"));
}

// Window places kept in the settings file come back where they were while the panel's title bar
// and the board's top are on a screen there; kept on a larger screen, before the scale changed,
// or beyond every screen, they are pulled back onto one, for the panel is the only way to end.
void BoardSystemTest::keptPlacesComeBackWithinReach_data() {
    QTest::addColumn<QPoint>("panel");
    QTest::addColumn<QPoint>("board");
    QTest::addColumn<bool>("kept");
    const QRect primary = QGuiApplication::primaryScreen()->availableGeometry();
    QRect all;
    for (const QRect& area : screenAreas()) {
        all |= area;
    }
    QTest::newRow("on the screen")
        << primary.topLeft() + QPoint(40, 30) << primary.topLeft() + QPoint(10, 60) << true;
    QTest::newRow("half off the screen's right edge, title bar within reach")
        << QPoint(primary.right() + 1 - 120, primary.top() + 50)
        << QPoint(primary.right() + 1 - 200, primary.top() + 5) << true;
    QTest::newRow("kept on a larger screen")
        << all.bottomRight() + QPoint(600, 400) << all.bottomRight() + QPoint(100, 900) << false;
    // The panel's corner place of a screen twice as large, as at a scale of 1 where it is 2 now.
    QTest::newRow("kept before the scale doubled")
        << QPoint(2 * (primary.right() + 1) - 355, 2 * (primary.bottom() + 1) - 200)
        << QPoint(2 * primary.width() - 596, 2 * primary.height() - 244) << false;
    QTest::newRow("left of and above every screen")
        << all.topLeft() - QPoint(3000, 2000) << all.topLeft() - QPoint(900, 300) << false;
}

void BoardSystemTest::keptPlacesComeBackWithinReach() {
    QFETCH(QPoint, panel);
    QFETCH(QPoint, board);
    QFETCH(bool, kept);
    TempFolder folder;
    {
        Simulator sim(folder.folder());
        sim.start();
        sim.system.panel().move(panel);
        sim.system.form1().move(board);
        QVERIFY(sim.end());
    }
    Simulator sim(folder.folder());
    sim.start();
    const frmCtl& restoredPanel = sim.system.panel();
    const Form1& restoredBoard = sim.system.form1();
    QVERIFY(topWithinReach(restoredPanel));
    QVERIFY(topWithinReach(restoredBoard));
    if (kept) {
        QCOMPARE(restoredPanel.pos(), panel);
        QCOMPARE(restoredBoard.pos(), board);
    } else {
        QVERIFY(restoredPanel.pos() != panel);
        QVERIFY(restoredBoard.pos() != board);
        // Pulled back, the panel is wholly on a screen: it fits on any.
        const QRect shown = restoredPanel.frameGeometry();
        const QList<QRect> areas = screenAreas();
        QVERIFY(std::any_of(areas.begin(), areas.end(),
                            [&](const QRect& area) { return area.contains(shown); }));
    }
    QVERIFY(sim.end());
}

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::BoardSystemTest)

#include "test_board_system.moc"
