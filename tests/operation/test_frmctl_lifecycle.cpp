// Tests of the panel's load, the options it opens, its version box and its end.
#include "PanelFixture.h"

#include "board/ChimeiCtl_E.h"
#include "board/M_Degit.h"
#include "core/platform/AppError.h"
#include "core/platform/ProgramVersion.h"
#include "operation/EntryFrame.h"
#include "operation/ReversedScrollBar.h"
#include "operation/frmCtlLayout.h"
#include "operation/frmCtlTexts.h"
#include "support/TestMain.h"
#include "support/WhenShown.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

// The test table of handMadeRecordStopsAtTheRefusedValue holds whole records, and Qt Test keeps
// table cells by meta-type, so the struct is declared to Qt here. The macro specialises a Qt
// template and therefore stands outside the project's namespaces, ahead of the first addColumn and
// QFETCH that use the type.
Q_DECLARE_METATYPE(fareboard::CtrlDataInfo)

namespace fareboard::test {

namespace {

namespace texts = frmCtlTexts;
namespace layout = frmCtlLayout;

// The widget of the panel under a point of the entry frames' place, and which frame holds it.
int frameAt(frmCtl& panel, QPoint inFrame) {
    // childAt gives the deepest visible widget under the point, which may be a key inside a frame
    // rather than the frame itself; hence the test below for the frame or one of its descendants.
    // Where nothing is hit, neither comparison holds and the result is -1.
    const QWidget* hit = panel.childAt(layout::placeOf(u"Frame1(0)").topLeft() + inFrame);
    for (int i = 0; i < 2; ++i) {
        const auto* frame = panel.findChild<EntryFrame*>(QStringLiteral("Frame1(%1)").arg(i));
        if (hit == frame || frame->isAncestorOf(hit)) {
            return i;
        }
    }
    return -1;
}

} // namespace

// Qt Test calls init and cleanup around each test slot and around each row of its _data table, so
// a test starts from a newly built panel, board and set of fakes. Tests drive the panel through
// button clicks or its public methods, then read the result from the board, the data and what the
// fakes recorded.
class FrmCtlLifecycleTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_f = std::make_unique<PanelFixture>(); }
    void cleanup() { m_f.reset(); }

    void loadNamesTheBoardShapesTheKeysAndStartsSpeech_data() {
        QTest::addColumn<bool>("engine");
        QTest::addColumn<QString>("caption");
        QTest::newRow("engine found") << true << texts::kTapeAvailable;
        QTest::newRow("no engine") << false << texts::kTapeUnavailable;
    }
    void loadNamesTheBoardShapesTheKeysAndStartsSpeech() {
        QFETCH(bool, engine);
        // Whether an engine exists is decided when the fixture is built, so the one from init is
        // replaced. The new fixture is constructed before the assignment destroys the old one, and
        // the reference below must be taken after this line.
        m_f = std::make_unique<PanelFixture>(engine);
        PanelFixture& f = *m_f;
        QCOMPARE(f.board.windowTitle(), QString("バステラボード - 型番:517"));
        QCOMPARE(f.panel.windowTitle(), texts::kCaption);
        auto& group = f.control<QGroupBox>("grpM_Tape");
        QTEST(group.title(), "caption");
        QCOMPARE(group.isEnabled(), engine);
        // The button is disabled in both rows: with an engine the group is enabled but its buttons
        // wait for a route whose broadcast data loads, and without one the group itself is
        // disabled.
        QVERIFY(!f.control("cmdTapeNext").isEnabled());
        for (int i = 0; i < 12; ++i) {
            const QWidget& key = f.control(QStringLiteral("CommandButton1(%1)").arg(i));
            QCOMPARE(key.mask(), f.panel.keyRegions()[i]);
            // The shape leaves a margin inside the key: the region covers x from 2 to 27 and y
            // from 2 to 24, so a mask of the key's full rectangle would fail here.
            QCOMPARE(key.mask().boundingRect(), QRect(2, 2, 26, 23));
        }
        // The load runs once.
        f.panel.hide();
        // Showing the panel again and calling Form_Load directly are two separate ways to a second
        // load. Speech must have been started by neither of them, so the count stays at the one
        // from the fixture's own showing.
        f.panel.show();
        f.panel.Form_Load();
        QCOMPARE(f.announcements.calls().count("InitSpeech"), 1);
    }

    // On an erased display the options redraw the stop name and leave the cells blank, also
    // with a zero mode that shows 0; showing the display again brings the fares back.
    void optionsLockBothWindowsAndRedrawTheStopName_data() {
        QTest::addColumn<int>("zeroMode");
        QTest::newRow("zero mode 0") << 0;
        QTest::newRow("zero mode 1, showing 0") << 1;
    }
    void optionsLockBothWindowsAndRedrawTheStopName() {
        QFETCH(int, zeroMode);
        PanelFixture& f = *m_f;
        for (int n = 1; n <= 40; ++n) {
            f.board.Degit(n).setZeroMode(int16_t(zeroMode));
        }
        // The route is set before Check1 erases the display, so there are fares and the stop name
        // of row 3 to come back. The redraw by the options is then checked against a state where
        // the two differ: name present, cells blank.
        f.writeNumberedRoute("10", 10);
        f.setRoute("10", "3");
        f.click("Check1");
        bool lockedWhileOpen = false;
        // The handler must exist before the click that opens the options, because it acts while
        // they are open. It notes the lock at that moment and then presses the options' own
        // Command4, which shares its name with the panel's button but is a different one.
        const WhenShown<frmOption> user([&](frmOption& options) {
            lockedWhileOpen = !f.board.isEnabled() && !f.panel.isEnabled();
            options.findChild<QPushButton*>(QStringLiteral("Command4"))->click();
        });
        f.click("Command4");
        // Without this check a run in which the options did not open would show up merely as a
        // false lock flag; answered tells the two cases apart.
        QVERIFY(user.answered());
        QVERIFY(lockedWhileOpen);
        QVERIFY(f.board.isEnabled());
        QVERIFY(f.panel.isEnabled());
        QCOMPARE(f.stopName(), QString("停留所3"));
        for (int n = 1; n <= 40; ++n) {
            QCOMPARE(f.board.Degit(n).litText(), QString());
        }
        f.click("Check1");
        QVERIFY(!f.board.Degit(5).litText().isEmpty());
    }

    void optionsBeforeAnyRouteLeaveTheStopNameEmpty() {
        PanelFixture& f = *m_f;
        // A name is put on the display first, so the empty result shows that the options cleared
        // it, not that it had been empty from the start.
        f.board.ChimeiCtl().SetChimei(QString("前の表示"));
        f.whileOptionsOpen([] {});
        f.click("Command4");
        QCOMPARE(f.stopName(), QString());
    }

    void versionBoxShowsModelVersionAndThisYear() {
        PanelFixture& f = *m_f;
        // The year at the end of the box's text comes from the panel's clock, so a fixed date
        // makes it predictable: 7 July 2031 gives "2031" after the developer line.
        f.clock.setNow(QDateTime(QDate(2031, 7, 7), QTime(12, 0)));
        bool boardLocked = false;
        // The lock exists just while the box is up, so it is read from a callback that the fake
        // chooser runs in that time. The last two checks then compare both moments: locked during
        // the box, released after it.
        f.choosers.setDuringModal([&] { boardLocked = !f.board.isEnabled(); });
        f.click("Command8");
        QCOMPARE(f.choosers.versionCalls().size(), 1);
        const FakeChoosers::TextCall& call = f.choosers.versionCalls().first();
        QCOMPARE(call.owner, &f.panel);
        QCOMPARE(call.kind, 1);
        const QString version = ProgramVersion::current().text();
        QCOMPARE(call.text, "型番：517\r\nバージョン：" + version + "\r\n\r\n" +
                                texts::kDistributorLine + "\r\n" + texts::kDeveloperLine +
                                "2031\r\n");
        // The version is taken from the program itself, so the text comparison would pass with a
        // malformed one as well. Splitting at the dots pins the form: something like 1.2.3 gives
        // three parts.
        QCOMPARE(version.split('.').size(), 3);
        QVERIFY(boardLocked);
        QVERIFY(f.board.isEnabled());
    }

    void panelRecordStartsAtTheDefaults() {
        const CtrlDataInfo info = m_f->panel.GetCtrlDataInfo();
        QCOMPARE(info.EntryMode, int16_t(0));
        QCOMPARE(info.ScrollSpeed, 1);
        QCOMPARE(info.ScrollInterval, 0);
        QCOMPARE(info.LateNight, int16_t(0));
        QCOMPARE(info.PreviewUnfolded, int16_t(0));
        // The record keeps positions in twips while the widget uses pixels, at 15 twips to the
        // pixel. A panel standing at x = 100 is recorded as 1500.
        QCOMPARE(info.Left, m_f->panel.x() * 15);
    }

    void panelRecordIsAppliedAndReadBack() {
        PanelFixture& f = *m_f;
        // Each value differs from its default, so one that was not applied shows up. Left and top
        // are twips: 1500 / 15 = 100 and 3000 / 15 = 200 give the position expected below.
        const CtrlDataInfo stored{1, 40, 2500, 1, 1, 1500, 3000};
        f.panel.SetCtrlDataInfo(stored);
        QCOMPARE(f.panel.pos(), QPoint(100, 200));
        QCOMPARE(f.panel.EntryMode(), int16_t(1));
        // Entry mode 1 brings Frame1(0) to the front and mode 0 brings Frame1(1), so index and
        // mode run opposite ways. The point is the middle of key 5, within the place the two
        // frames share.
        QCOMPARE(frameAt(f.panel, layout::keyRect(5).center()), 0);
        QCOMPARE(f.panel.width(), layout::clientWidthOfOuterTwips(9000));
        QVERIFY(f.panel.LateNight());
        QCOMPARE(f.board.ChimeiCtl().Speed(), int16_t(40));
        QCOMPARE(f.board.ChimeiCtl().ScrollStartWait(), 2500);
        QCOMPARE(f.label("Label1(1)"), QString("2500"));
        QCOMPARE(f.panel.GetCtrlDataInfo(), stored);
    }

    // Stored values equal to the bars' own send nothing: the display keeps its defaults.
    void defaultScrollValuesLeaveTheDisplaysOwn() {
        PanelFixture& f = *m_f;
        // Speed 1 and interval 0 are what the bars hold after loading, as
        // panelRecordStartsAtTheDefaults shows. Setting a bar to its present value causes no
        // change, so the board keeps its own speed 5 and wait 1500 instead of taking 1 and 0.
        f.panel.SetCtrlDataInfo({0, 1, 0, 0, 0, 0, 0});
        QCOMPARE(f.board.ChimeiCtl().Speed(), int16_t(5));
        QCOMPARE(f.board.ChimeiCtl().ScrollStartWait(), 1500);
        QCOMPARE(frameAt(f.panel, layout::keyRect(5).center()), 1);
    }

    // A hand-made record stops at the first value a control refuses (error 9): what comes
    // before it in the record's order is applied, what comes after is not.
    void handMadeRecordStopsAtTheRefusedValue_data() {
        QTest::addColumn<CtrlDataInfo>("stored");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("unfolded");
        QTest::addColumn<bool>("lateNight");
        // Stored: entry mode, speed, interval, late night, unfolded, left, top (twips).
        QTest::newRow("speed beyond its bar")
            << CtrlDataInfo{1, 2001, 40, 1, 1, 1500, 3000} << 1 << 0 << false << false;
        QTest::newRow("interval below its bar")
            << CtrlDataInfo{1, 40, -1, 1, 1, 1500, 3000} << 40 << 0 << false << false;
        QTest::newRow("unfolded 3")
            << CtrlDataInfo{1, 40, 40, 1, 3, 1500, 3000} << 40 << 40 << false << false;
        // The rows show the order of application: position, speed, interval, unfolded, late night,
        // entry mode. Unfolded precedes late night although it follows it in the struct, so here
        // the preview opens and in the row above late night stays off.
        QTest::newRow("late night -1")
            << CtrlDataInfo{1, 40, 40, -1, 1, 1500, 3000} << 40 << 40 << true << false;
        // The value 2 is accepted for late night and for unfolded, where it counts as on. It is
        // refused for the entry mode, which comes last, so the other settings have already taken
        // effect.
        QTest::newRow("entry mode 2, after the rest")
            << CtrlDataInfo{2, 40, 40, 2, 2, 1500, 3000} << 40 << 40 << true << true;
    }
    void handMadeRecordStopsAtTheRefusedValue() {
        QFETCH(CtrlDataInfo, stored);
        QFETCH(int, speed);
        QFETCH(int, interval);
        QFETCH(bool, unfolded);
        QFETCH(bool, lateNight);
        PanelFixture& f = *m_f;
        int code = 0;
        // The code stays 0 if nothing is thrown, and the comparison with 9 then fails. Catching
        // the error here lets the test go on to see how much of the record was applied before it.
        try {
            f.panel.SetCtrlDataInfo(stored);
        } catch (const AppError& error) {
            code = error.code();
        }
        QCOMPARE(code, 9);
        QCOMPARE(f.panel.pos(), QPoint(100, 200));
        QCOMPARE(f.control<ReversedScrollBar>("HScroll1(0)").shownValue(), speed);
        QCOMPARE(f.control<ReversedScrollBar>("HScroll1(1)").shownValue(), interval);
        QCOMPARE(f.button("Check4").isChecked(), unfolded);
        QCOMPARE(f.panel.LateNight(), lateNight);
        // The mode remains 0 in each row, either because an earlier value ended the work or
        // because 2 itself was refused.
        QCOMPARE(f.panel.EntryMode(), int16_t(0));
    }

    void previewFoldsAndUnfolds() {
        PanelFixture& f = *m_f;
        QAbstractButton& check4 = f.button("Check4");
        // Widths are given as outer twips and compared as client pixels: divide by 15 and take off
        // 6 for the frame. Folded, 5385 / 15 = 359 gives 353; unfolded, 9000 / 15 = 600 gives 594.
        QCOMPARE(f.panel.width(), 353);
        QCOMPARE(check4.toolTip(), texts::kPreviewOpenTip);
        check4.click();
        QCOMPARE(f.panel.width(), 9000 / 15 - 6);
        QCOMPARE(check4.text(), texts::kPreviewUnfolded);
        QCOMPARE(check4.toolTip(), texts::kPreviewCloseTip);
        for (const char* name : {"Label4", "picSeirikenPrev", "Combo1"}) {
            QVERIFY2(f.panel.rect().contains(f.control(name).geometry()), name);
        }
        check4.click();
        QCOMPARE(f.panel.width(), 5385 / 15 - 6);
        QCOMPARE(check4.text(), texts::kPreviewFolded);
        QVERIFY(!f.panel.rect().contains(f.control("picSeirikenPrev").geometry()));
    }

    void previewCopiesToTheClipboard() {
        PanelFixture& f = *m_f;
        f.writeNumberedRoute("10", 10);
        // The preview option has to be on before the route is set, since it is the route setting
        // that draws the ticket. The menu action then copies that picture, recognised by its size
        // and by the fake drawing's ink at one pixel.
        f.options.setUseTicketPreview(true);
        f.setRoute("10", "1");
        f.panel.findChild<QAction*>("MnuHideCopy")->trigger();
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), QSize(220, 93));
        QCOMPARE(copied.pixel(5, 5), FakeTicketDrawing::kInk);
    }

    // A state applied lights the board with its face and colours the labels with its colour.
    void backlightButtonsApplyTheirState() {
        PanelFixture& f = *m_f;
        // Three different colours let a single label tell which state was applied last. The lambda
        // below reads the label afresh at each call.
        const std::array<OleColor, 3> colours{0x000010, 0x000020, 0x000030};
        for (int state = 0; state < 3; ++state) {
            f.options.setLabelColour(state, colours[size_t(state)]);
        }
        const auto labels = [&f] { return Form1::foreColor(f.board.lblSeiriNum(1)); };
        QCOMPARE(f.panel.selectedBacklight(), 0);
        f.panel.Option4_Click(1);
        QCOMPARE(f.panel.selectedBacklight(), 1);
        QCOMPARE(labels(), colours[1]);
        QCOMPARE(f.board.Picture(), f.board.imgRes(1));
        f.click("Option4(2)");
        QCOMPARE(labels(), colours[2]);
        // Called directly, the method must also move the check mark: Option4(2) was checked by the
        // click before, and the last two checks find the mark on Option4(0) instead.
        f.panel.Option4_Click(0);
        QCOMPARE(labels(), colours[0]);
        QCOMPARE(f.board.Picture(), f.board.imgRes(0));
        QVERIFY(f.button("Option4(0)").isChecked());
        QVERIFY(!f.button("Option4(2)").isChecked());
    }

    // "送り"/"戻し" speak, and a row linked to the fares steps them the same way.
    void announcementButtonsStepLinkedRows() {
        PanelFixture& f = *m_f;
        f.writeNumberedRoute("10", 10);
        // The flags belong to three broadcast rows. From section 3 the fare row starts at 2: next
        // on row one (linked) gives 3, on row two (not linked) still 3, on row three 4, and the
        // repeated last row 5. Going back, row two leaves 5 and row one gives 4.
        f.announcements.setLinkFlags({1, 0, 1});
        f.setRoute("10", "3");
        f.click("cmdTapeNext");
        QCOMPARE(f.dataIo.CurRow(), int16_t(3));
        f.click("cmdTapeNext");
        QCOMPARE(f.dataIo.CurRow(), int16_t(3));
        f.click("cmdTapeNext");
        f.click("cmdTapeNext"); // stays on the last row, linked: steps again
        QCOMPARE(f.dataIo.CurRow(), int16_t(5));
        f.click("cmdTapeBack");
        QCOMPARE(f.dataIo.CurRow(), int16_t(5));
        f.click("cmdTapeBack");
        QCOMPARE(f.dataIo.CurRow(), int16_t(4));
        f.click("cmdTapeStop");
        f.click("cmdTapeSet");
        QCOMPARE(f.announcements.calls().mid(2), // after InitSpeech and LoadBroadcast
                 (QStringList{"TapeNext", "TapeNext", "TapeNext", "TapeNext", "TapeBack",
                              "TapeBack", "StopSpeech", "ShowVoiceDialog"}));
        QCOMPARE(f.announcements.voiceDialogOwner(), &f.panel);
    }

    void answeringNoToTheEndChangesNothing() {
        PanelFixture& f = *m_f;
        f.writeNumberedRoute("10", 10);
        f.setRoute("10", "1");
        bool written = false;
        // The signal is the panel's request to store the settings. Together with the fakes'
        // records it shows that a refused end stops before its first step: no sound closed, no
        // speech released, nothing saved, board and key shapes untouched.
        connect(&f.panel, &frmCtl::saveSettingsRequested, this, [&] { written = true; });
        f.boxes.setYesNoAnswer(MessageAnswer::No);
        QVERIFY(!f.panel.close());
        QCOMPARE(f.boxes.shown().size(), 1);
        const FakeMessageBoxes::Shown& box = f.boxes.shown().first();
        QCOMPARE(box.text, texts::kExitQuestion);
        QCOMPARE(box.caption, texts::kExitCaption);
        QCOMPARE(box.icon, MessageIcon::Question);
        QCOMPARE(box.buttons, MessageButtons::YesNo);
        QVERIFY(f.panel.isVisible());
        QVERIFY(!written);
        QVERIFY(!f.programEnd.ended());
        QCOMPARE(f.sound.closeAllCount(), 0);
        QVERIFY(!f.announcements.calls().contains("ReleaseSpeech"));
        QCOMPARE(f.stopName(), QString("停留所1"));
        QVERIFY(!f.control("CommandButton1(0)").mask().isEmpty());
    }

    void answeringYesReleasesEverythingInOrderAndEnds() {
        PanelFixture& f = *m_f;
        f.writeNumberedRoute("10", 10);
        f.setRoute("10", "1");
        // Drops what loading and the route setting logged, so the list compared below starts with
        // the first step of the end.
        f.log.clear();
        // The slot runs inside the emit, so it records the state at the moment of saving. By then
        // the stop name is already empty and the keys have lost their shape, which formats as 0;
        // sounds and speech were released before that.
        connect(&f.panel, &frmCtl::saveSettingsRequested, this, [&] {
            f.log.add(QString("writeSettings, stop name '%1', keys shaped %2")
                          .arg(f.stopName())
                          .arg(!f.control("CommandButton1(0)").mask().isEmpty()));
        });
        f.programEnd.setOnEnd([&] { f.log.add("end"); });
        QVERIFY(f.panel.close());
        QCOMPARE(f.log.entries(),
                 (QStringList{"SndCloseAll", "ReleaseSpeech",
                              "writeSettings, stop name '', keys shaped 0", "end"}));
        for (const QRegion& region : f.panel.keyRegions()) {
            QVERIFY(region.isEmpty());
        }
    }

    // A save that fails says so itself; the program ends after it all the same.
    void failedSettingsWriteStillEnds() {
        PanelFixture& f = *m_f;
        const QString failure = errorDescription(ErrorNumber::PermissionDenied);
        // This slot plays the part of a save that fails: it shows the message itself and reports
        // nothing back to the panel. Reading the last message from the end callback proves the
        // order, message first and end after it.
        connect(&f.panel, &frmCtl::saveSettingsRequested, this, [&] {
            f.boxes.show(nullptr, failure, QString(), MessageIcon::None, MessageButtons::Ok);
        });
        f.programEnd.setOnEnd([&] { f.log.add("end after: " + f.boxes.texts().last()); });
        QVERIFY(f.panel.close());
        QCOMPARE(f.programEnd.ends(), 1);
        QCOMPARE(f.log.entries().last(), "end after: " + failure);
    }

private:
    // Held by pointer so that init can build it anew for each test and the load test can rebuild
    // it with another engine setting.
    std::unique_ptr<PanelFixture> m_f;
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::FrmCtlLifecycleTest)

#include "test_frmctl_lifecycle.moc"
