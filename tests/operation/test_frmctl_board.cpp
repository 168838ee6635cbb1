// Tests of the panel's stepping, refresh and backlight on the board.
#include "PanelFixture.h"

#include "board/ChimeiCtl_E.h"
#include "board/M_Degit.h"
#include "core/platform/AppError.h"
#include "operation/ReversedScrollBar.h"
#include "support/FareFileBuilder.h"
#include "support/TestMain.h"
#include "support/VirtualScrollTime.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>

#include <memory>
#include <utility>

namespace fareboard::test {

namespace {

// A route of three stops whose row 2 holds the given values in columns 1 … 3 and 41.
QByteArray routeWithValues(int16_t c1, int16_t c2, int16_t c3, int16_t c41 = 0) {
    // Cols counts from 0, so column n of the route is Cols[n - 1] and column 41 is Cols[40]. Only
    // row 2 carries the values: a test sets the route at section 1 and steps once to bring them
    // onto the board.
    FareRow row = FareFileBuilder::numberedStop(2);
    row.Cols[0] = c1;
    row.Cols[1] = c2;
    row.Cols[2] = c3;
    row.Cols[40] = c41;
    return FareFileBuilder()
        .stop(FareFileBuilder::numberedStop(1))
        .stop(row)
        .stop(FareFileBuilder::numberedStop(3))
        .bytes();
}

} // namespace

// The tests work the panel as a user does, by control name, and then read the board, the data row
// and the fakes for sound, sleep, clock, ticket and message boxes. Rows count from 1 in stop names
// and sections but from 0 in CurRow, so 停留所10 goes with CurRow 9. A slot ending in _data supplies
// the rows with which Qt Test runs the slot of the same name.
class FrmCtlBoardTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and each data row, so options and recorded calls do not
    // carry over. In the numbered route, column c of row r holds r * 100 + c: row 10, column 3
    // gives 1003.
    void init() {
        m_f = std::make_unique<PanelFixture>();
        m_f->writeNumberedRoute("10", 10);
    }
    // Frees the fixture before init() builds the next. The assignment there would otherwise
    // construct the new one while the old one still lives.
    void cleanup() { m_f.reset(); }

    void steppingStopsAtBothEnds() {
        PanelFixture& f = *m_f;
        f.setRoute("10", "3");
        // Drops what the route setting may have played, so that the count below is of the steps
        // alone.
        f.sound.clear();
        // From row 3, seven steps forward reach row 10, the last one.
        for (int step = 0; step < 7; ++step) {
            f.click("Command2(1)");
        }
        QCOMPARE(f.stopName(), QString("停留所10"));
        QCOMPARE(f.cell(3), DegitValue(1003));
        QCOMPARE(f.sound.plays().size(), 7);
        f.ticket.clear();
        // With the preview on, a refresh draws a ticket, so the list of ticket calls serves to
        // show whether a refresh took place. It stays on for the steps back below.
        f.options.setUseTicketPreview(true);
        f.click("Command2(1)");
        QCOMPARE(f.dataIo.CurRow(), int16_t(9));
        QCOMPARE(f.sound.plays().size(), 7); // no sound, no refresh at the end
        QVERIFY(f.ticket.calls().isEmpty());

        f.setRoute("10", "3");
        f.click("Command2(0)");
        f.click("Command2(0)");
        QCOMPARE(f.stopName(), QString("停留所1"));
        // Stepping below the starting section refreshes only the cells from it on.
        QCOMPARE(f.cell(3), DegitValue(103));
        // Cell 2 lies below section 3, so it keeps 0 although row 1 has 102 in that column.
        QCOMPARE(f.cell(2), DegitValue(0));
        // Row 1 is reached here. The step after it must leave this count as it is, the same rule
        // as at the other end.
        const int refreshes = int(f.ticket.calls().size());
        f.click("Command2(0)");
        QCOMPARE(f.dataIo.CurRow(), int16_t(0));
        QCOMPARE(int(f.ticket.calls().size()), refreshes);
    }

    // A step sound played to its end holds the program: the stop name's scroll stands still
    // meanwhile, and a catch-up after it does not jump ahead by the sound's length.
    void syncStepSoundHoldsTheScroll() {
        PanelFixture& f = *m_f;
        FareRow first = FareFileBuilder::numberedStop(1);
        first.StopName = QStringLiteral("市立病院東口通り前");
        // The stop after the first gives the step somewhere to go; at the last stop a step plays
        // no sound and the test would have nothing to measure.
        f.writeRoute("3", FareFileBuilder().stop(first).stops(1).bytes());
        VirtualScrollTime time;
        ChimeiCtl_E& display = f.board.ChimeiCtl();
        // The scroll now runs on time the test advances by hand, so the outcome does not depend on
        // how fast the machine is.
        display.setScrollTime(&time);
        display.setSpeed(200); // a pixel a move
        f.options.setStepSoundSync(true);
        f.setRoute("3", "1");
        // Goes past the wait before the scroll starts, and 20 beyond it, so that the name is
        // already moving when the step comes.
        time.advance(display.ScrollStartWait() + 20);
        display.advanceScroll();
        const int moving = display.Picture1().y();
        // Makes sure the name has come above the lower edge; one that had not started would stand
        // still during the sound in any case.
        QVERIFY(moving < display.height());
        f.sound.clear();
        int duringSound = 0;
        // The player calls this from inside the play, before the step changes the stop name. The
        // position has to be read here, since after the click the display shows another name.
        f.sound.setDuringPlay([&](const FakeSoundPlayer::Play&) {
            time.advance(2000); // the sound's length, the program held
            display.advanceScroll();
            duringSound = display.Picture1().y();
        });
        f.click("Command2(1)");
        QCOMPARE(f.sound.plays().size(), 1);
        QCOMPARE(duringSound, moving);
    }

    // The row names give the value held in column 41, not a column number. Values 1, 2 and 3
    // choose slots 8, 9 and 10; 0, 4 and -1 lie just outside and play nothing.
    void stepSoundIsChosenByTheOptions_data() {
        QTest::addColumn<bool>("always");
        QTest::addColumn<int16_t>("column41");
        QTest::addColumn<bool>("sync");
        QTest::addColumn<QString>("played"); // empty: no sound
        QTest::newRow("always, async") << true << int16_t(0) << false << PanelFixture::slotPath(7);
        // Column 41 holds 2 here, which alone would choose slot 9; the "always" option goes before
        // it, so slot 7 plays.
        QTest::newRow("always, sync") << true << int16_t(2) << true << PanelFixture::slotPath(7);
        QTest::newRow("column 1") << false << int16_t(1) << false << PanelFixture::slotPath(8);
        QTest::newRow("column 2") << false << int16_t(2) << true << PanelFixture::slotPath(9);
        QTest::newRow("column 3") << false << int16_t(3) << false << PanelFixture::slotPath(10);
        QTest::newRow("column 0") << false << int16_t(0) << false << QString();
        QTest::newRow("column 4") << false << int16_t(4) << false << QString();
        QTest::newRow("column -1") << false << int16_t(-1) << false << QString();
    }
    void stepSoundIsChosenByTheOptions() {
        QFETCH(bool, always);
        QFETCH(int16_t, column41);
        QFETCH(bool, sync);
        QFETCH(QString, played);
        PanelFixture& f = *m_f;
        f.writeRoute("3", routeWithValues(1, 2, 3, column41));
        f.options.setStepSoundAlways(always);
        // The position counts from 0, so 40 means column 41, the one routeWithValues() fills.
        f.options.setStepSoundColumnPosition(40);
        f.options.setStepSoundSync(sync);
        // Row 1 lacks the chosen value, so the sound expected below can only come from reading the
        // row the step leads to.
        f.setRoute("3", "1");
        f.sound.clear();
        // The sound comes before the board changes.
        QString stopDuringSound;
        f.sound.setDuringPlay(
            [&](const FakeSoundPlayer::Play&) { stopDuringSound = f.stopName(); });
        f.click("Command2(1)");
        QCOMPARE(f.stopName(), QString("停留所2"));
        // Without a sound the callback has not run, so there is no order of sound and board to
        // check.
        if (played.isEmpty()) {
            QVERIFY(f.sound.plays().isEmpty());
            return;
        }
        // The player takes the sync flag as -1 for true, not 1.
        const int16_t flag = sync ? -1 : 0;
        QCOMPARE(f.sound.plays(), (QList<FakeSoundPlayer::Play>{{played, "S2", flag, 0}}));
        QCOMPARE(stopDuringSound, QString("停留所1"));
    }

    void lateNightDoublesAllButMinusOne() {
        PanelFixture& f = *m_f;
        f.writeRoute("3", routeWithValues(120, -1, 0));
        // Switched on before the route is set, so the step's refresh already doubles: 120 becomes
        // 240, while -1 stays as it is instead of turning into -2.
        f.control<QCheckBox>("Check2").click();
        f.setRoute("3", "1");
        f.click("Command2(1)");
        QCOMPARE(f.cell(1), DegitValue(240));
        QCOMPARE(f.cell(2), DegitValue(-1));
        QCOMPARE(f.cell(3), DegitValue(0));
        f.control<QCheckBox>("Check2").click();
        QCOMPARE(f.cell(1), DegitValue(240)); // no handler: the next refresh shows it
        // The step away and back brings the refresh that the checkbox itself does not cause.
        f.click("Command2(0)");
        f.click("Command2(1)");
        QCOMPARE(f.cell(1), DegitValue(120));
    }

    // Left open by the fare rules and decided here: the overflow is reported as a failed
    // route setting is, the cells before it keep their new fares and the panel goes on.
    void lateNightOverflowInAStepIsReported() {
        PanelFixture& f = *m_f;
        // 16384 is the smallest fare that fails: doubled it is 32768, one more than int16_t holds,
        // while 16383 would give 32766. The 100 before it shows how far the refresh got.
        f.writeRoute("3", routeWithValues(100, 16384, 300));
        f.control<QCheckBox>("Check2").click();
        f.setRoute("3", "1");
        // Row 1 doubles without trouble, so the box counted below belongs to the step.
        QCOMPARE(f.boxes.shown().size(), 0);
        f.click("Command2(1)");
        QCOMPARE(f.boxes.texts(), QStringList{errorDescription(ErrorNumber::Overflow)});
        const FakeMessageBoxes::Shown& box = f.boxes.shown().first();
        QCOMPARE(box.caption, QString());
        QCOMPARE(box.icon, MessageIcon::None);
        QCOMPARE(box.buttons, MessageButtons::Ok);
        QCOMPARE(f.cell(1), DegitValue(200));
        QCOMPARE(f.cell(2), DegitValue(2 * 102)); // still row 1's
        // The row has moved on although its refresh broke off, so the next step leads to row 3 and
        // not to row 2 again.
        QCOMPARE(f.dataIo.CurRow(), int16_t(1));
        f.click("Command2(1)");
        QCOMPARE(f.stopName(), QString("停留所3"));
        QCOMPARE(f.boxes.shown().size(), 1);
    }

    // A click made while the panel was blocked is delivered by the event pump of the refresh
    // that follows and handled there; the board ends on what that click asked for, not on the
    // newer fares under the older stop name, nor on an erased board showing a name.
    void clickDuringABlockingWaitLeavesOneState_data() {
        // The lamp test belongs to setting the route at row 1, so a step clicked then ends on row
        // 2. The sync sound belongs to a step from row 1 to 2, so a step clicked then ends on row
        // 3.
        QTest::addColumn<bool>("duringLampTest");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<int>("shownRow"); // 0: erased
        QTest::newRow("step during the lamp test") << true << "Command2(1)" << 2;
        QTest::newRow("step during a sync step sound") << false << "Command2(1)" << 3;
        QTest::newRow("erase during the lamp test") << true << "Check1" << 0;
        QTest::newRow("erase during a sync step sound") << false << "Check1" << 0;
    }
    void clickDuringABlockingWaitLeavesOneState() {
        QFETCH(bool, duringLampTest);
        QFETCH(QString, clicked);
        PanelFixture& f = *m_f;
        bool queued = false;
        auto clickWhenPumped = [&] {
            // One click only: the queued step plays a sync sound of its own, which would otherwise
            // queue a further step and carry the board past the expected row.
            if (!std::exchange(queued, true)) {
                // A timer of zero fires only when events are processed, so the click arrives after
                // the wait and not from inside the callback. With the panel as its context it is
                // dropped if the panel goes first.
                QTimer::singleShot(0, &f.panel, [&f, clicked] { f.click(clicked); });
            }
        };
        f.options.setStepSoundAlways(true);
        f.options.setStepSoundSync(true);
        if (duringLampTest) {
            // Set before the route, because the lamp test runs within setRoute(). In the other
            // branch the callback comes after it, so that only the step's sound queues the click.
            f.sleeper.setDuringSleep([&](int) { clickWhenPumped(); });
            f.setRoute("10", "1");
        } else {
            f.setRoute("10", "1");
            f.sound.setDuringPlay([&](const FakeSoundPlayer::Play&) { clickWhenPumped(); });
            f.click("Command2(1)");
        }
        // Delivers the click if the command's own event pump has not done so yet.
        QCoreApplication::processEvents();
        QVERIFY(queued);
        QFETCH(int, shownRow);
        if (shownRow == 0) {
            QVERIFY(f.button("Check1").isChecked());
            QCOMPARE(f.board.Degit(3).litText(), QString());
            QCOMPARE(f.stopName(), QString());
            return;
        }
        // Row, fare and name are checked against the same number, so a board mixed from two rows
        // fails.
        QCOMPARE(f.dataIo.CurRow() + 1, shownRow);
        QCOMPARE(f.cell(3), DegitValue(shownRow * 100 + 3));
        QCOMPARE(f.stopName(), QStringLiteral("停留所%1").arg(shownRow));
    }

    void informationNumbersReplaceFares_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("fromZero");
        QTest::addColumn<DegitValue>("shown");
        // Route 00010 set at section 1, one step: row 2, ticket number 2.
        QTest::newRow("stop order") << 0 << false << DegitValue(2);
        QTest::newRow("stop order from 0") << 0 << true << DegitValue(1);
        // The ticket number equals the stop order on this row; it is the option index that tells
        // the two cases apart.
        QTest::newRow("ticket number") << 1 << false << DegitValue(2);
        // The number is shown as text, so its leading zeros stay.
        QTest::newRow("route number as typed") << 2 << false << DegitValue(QString("00010"));
        // Row 2, column 150 holds 2 * 100 + 150 = 350. Late night is on in this test, so doubling
        // it would show 700.
        QTest::newRow("data column 150, not doubled") << 3 << false << DegitValue(350);
    }
    void informationNumbersReplaceFares() {
        QFETCH(int, option);
        QFETCH(bool, fromZero);
        PanelFixture& f = *m_f;
        // Each information number's cell is the list of the same index.
        f.options.setInfoNumberChecked(InfoNumber(option), true);
        f.options.setInfoNumberChecked(InfoNumber::CountFromZero, fromZero);
        // Positions count from 0: 4 is cell 5, and 149 in the next line is column 150.
        f.options.setInfoListPosition(InfoList(option), 4);
        f.options.setInfoListPosition(InfoList::DataColumnNumber, 149);
        f.control<QCheckBox>("Check2").click();
        f.setRoute("00010", "1");
        f.click("Command2(1)");
        QTEST(f.cell(5), "shown");
        // The neighbouring cell shows 408, which proves that late night was in force and that only
        // cell 5 was replaced.
        QCOMPARE(f.cell(4), DegitValue(2 * 204));
    }

    void laterInformationNumberWinsTheCell() {
        PanelFixture& f = *m_f;
        for (const auto& [number, cell] :
             {std::pair{InfoNumber::StopOrder, InfoList::StopOrderCell},
              std::pair{InfoNumber::TicketNumber, InfoList::TicketNumberCell},
              std::pair{InfoNumber::RouteNumber, InfoList::RouteNumberCell}}) {
            f.options.setInfoNumberChecked(number, true);
            // All three numbers go to cell 40. The stop order at section 3 would be 3, so the text
            // "10" can only be the route number, written last.
            f.options.setInfoListPosition(cell, 39);
        }
        f.setRoute("10", "3");
        QCOMPARE(f.cell(40), DegitValue(QString("10")));
    }

    void ticketIsDrawnWithTheValuesOfTheStop() {
        PanelFixture& f = *m_f;
        f.options.setUseTicketPreview(true);
        f.options.setTicketPluginPath("/plugins/ticket.4SP");
        f.options.setTicketDateMode(TicketDateMode::RouteSettingDay);
        f.setRoute("0010", "2");
        // Moved to the next day after the route is set. The ticket must keep the day of the
        // setting, 04-01-2024, but take its time from the step, 23:59:58.
        f.clock.setNow(QDateTime(QDate(2024, 4, 2), QTime(23, 59, 58)));
        f.click("Command2(1)");
        const FakeTicketDrawing::Call expected{"/plugins/ticket.4SP",
                                               QSize(220, 93),
                                               {"停留所3", "04-01-2024", "23:59:58", 10, 3, 3, -1}};
        // Only the last call is compared, since setting the route may draw a ticket as well.
        QCOMPARE(f.ticket.calls().last(), expected);
        QCOMPARE(f.panel.preview().pixel(10, 10), FakeTicketDrawing::kInk);

        f.options.setUseTicketPreview(false);
        f.ticket.clear();
        f.click("Command2(1)");
        QVERIFY(f.ticket.calls().isEmpty());
        QCOMPARE(f.panel.preview().pixel(10, 10), qRgb(255, 255, 255));
        // The label is grabbed too, because a white image alone would not prove that the widget on
        // screen was updated.
        const QImage shown = f.control<QLabel>("picSeirikenPrev").grab().toImage();
        QCOMPARE(shown.pixel(10, 10), qRgb(255, 255, 255));
    }

    void ticketDateFollowsTheDateMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("date");
        QTest::newRow("today at each ticket") << 0 << "04-02-2024";
        QTest::newRow("held from the route setting") << 1 << "04-01-2024";
        // The fixed date is printed as the text given, not brought into the month-first form of
        // the other two modes.
        QTest::newRow("fixed") << 2 << "2023/12/31";
    }
    void ticketDateFollowsTheDateMode() {
        QFETCH(int, mode);
        PanelFixture& f = *m_f;
        f.options.setUseTicketPreview(true);
        f.options.setTicketDateMode(TicketDateMode(mode));
        f.options.setFixedTicketDate("2023/12/31");
        f.setRoute("10", "1");
        // One second past midnight is enough to part the first two modes: today's date changes,
        // the held one does not.
        f.clock.setNow(QDateTime(QDate(2024, 4, 2), QTime(0, 0, 1)));
        f.click("Command2(1)");
        QTEST(f.ticket.calls().last().ticket.date, "date");
    }

    void eraseBlanksAndLocksThenShowsAgain() {
        PanelFixture& f = *m_f;
        f.options.setInfoNumberChecked(InfoNumber::TicketNumber, true);
        // Position 0 is cell 1, below section 3, so whatever shows there after the erase is undone
        // comes from the information number and not from a fare.
        f.options.setInfoListPosition(InfoList::TicketNumberCell, 0);
        f.setRoute("10", "3");
        f.click("Command2(1)");
        // Started by hand, as the clock is hidden here; otherwise the check that the erase stops
        // it would pass without testing anything.
        f.board.Timer1().start();

        f.click("Check1");
        QCOMPARE(f.stopName(), QString());
        for (int n = 1; n <= 40; ++n) {
            QCOMPARE(f.board.Degit(n).litText(), QString());
        }
        QVERIFY(!f.board.Timer1().isActive());
        QCOMPARE(f.board.TimeDegit(0).Value(), DegitValue(QString()));
        for (const char* name :
             {"Frame1(0)", "Frame1(1)", "Command2(0)", "Command2(1)", "grpM_Tape", "Frame6"}) {
            QVERIFY2(!f.control(name).isEnabled(), name);
        }
        // Check1 has to stay usable, since it is the only way used here to show the board again.
        QVERIFY(f.control("Check1").isEnabled());
        QVERIFY(f.control("Frame2").isEnabled());
        QVERIFY(f.control("Command4").isEnabled());
        f.click("Command2(1)");
        // Keys do not go through the disabled buttons, so the lock is tested on this way in as
        // well: row and route number must stay.
        f.keys("系1");
        QCOMPARE(f.dataIo.CurRow(), int16_t(3));
        QCOMPARE(f.label("Label2(0)"), QString("10"));

        f.click("Check1");
        for (const char* name :
             {"Frame1(0)", "Frame1(1)", "Command2(0)", "Command2(1)", "grpM_Tape", "Frame6"}) {
            QVERIFY2(f.control(name).isEnabled(), name);
        }
        // The board is filled again from the row held through the erase, CurRow 3, which is stop
        // 4.
        QCOMPARE(f.stopName(), QString("停留所4"));
        QCOMPARE(f.cell(1), DegitValue(4)); // the information number
        QCOMPARE(f.cell(3), DegitValue(403));
        QCOMPARE(f.board.Degit(2).litText(), QString()); // below the section: stays blank
        QVERIFY(!f.board.Timer1().isActive());           // the clock is hidden on this model
    }

    void showingAgainRestartsAVisibleClock() {
        PanelFixture& f = *m_f;
        f.setRoute("10", "1");
        // Restarting depends on the clock being visible, not on whether the timer ran before:
        // nothing starts it by hand here.
        f.board.TimeDegit(0).show();
        f.click("Check1");
        f.click("Check1");
        QVERIFY(f.board.Timer1().isActive());
    }

    void showingAgainEnablesAnnouncementsOnlyWithAnEngine() {
        // Replaces the fixture from init() by one without an announcement engine. The route has to
        // be written again for the new one.
        m_f = std::make_unique<PanelFixture>(false);
        PanelFixture& f = *m_f;
        f.writeNumberedRoute("10", 10);
        f.setRoute("10", "1");
        f.click("Check1");
        f.click("Check1");
        QVERIFY(!f.control("grpM_Tape").isEnabled());
        // The neighbouring frame does come back, so it is the engine that keeps grpM_Tape disabled
        // and not a lock left from the erase.
        QVERIFY(f.control("Frame6").isEnabled());
    }

    void eraseIsImpossibleBeforeARoute() {
        QVERIFY(!m_f->control("Check1").isEnabled());
        QVERIFY(!m_f->control("Command2(0)").isEnabled());
        QVERIFY(!m_f->control("Command2(1)").isEnabled());
    }

    // The left end holds the largest value and the right end the smallest, the reverse of a plain
    // scroll bar. The ends also serve as the limits the values are held to.
    void scrollBarsRunRightToLeft_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("leftEnd");
        QTest::addColumn<int>("rightEnd");
        QTest::newRow("speed") << 0 << 2000 << 1;
        QTest::newRow("interval") << 1 << 3000 << 0;
    }
    void scrollBarsRunRightToLeft() {
        QFETCH(int, index);
        QFETCH(int, leftEnd);
        QFETCH(int, rightEnd);
        auto& bar = m_f->control<ReversedScrollBar>(QStringLiteral("HScroll1(%1)").arg(index));
        const QString label = QStringLiteral("Label1(%1)").arg(index);
        QCOMPARE(bar.shownValue(), rightEnd);
        QCOMPARE(m_f->label(label), QString::number(rightEnd));
        // The thumb starts at the right end; a click left of it, or on the left arrow, raises
        // the value, and the thumb moves left.
        const QRect start = sliderRect(bar);
        QVERIFY(start.right() > bar.width() * 3 / 4);
        // Three pixels left of the thumb is the trough, which moves by a page of 100; the arrow
        // clicked further down adds 1, which makes rightEnd + 101.
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(start.left() - 3, 7));
        QCOMPARE(bar.shownValue(), rightEnd + 100);
        QCOMPARE(m_f->label(label), QString::number(rightEnd + 100));
        QVERIFY(sliderRect(bar).left() < start.left());
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(2, 7));
        QCOMPARE(bar.shownValue(), rightEnd + 101);
        // One past either end is held to that end: for the speed bar 2001 becomes 2000, and
        // further down 0 becomes 1.
        bar.setShownValue(leftEnd + 1);
        QCOMPARE(bar.shownValue(), leftEnd);
        QVERIFY(sliderRect(bar).left() < bar.width() / 4);
        bar.setShownValue(rightEnd - 1);
        QCOMPARE(bar.shownValue(), rightEnd);
    }

    void eitherScrollBarSendsBothValues() {
        PanelFixture& f = *m_f;
        ChimeiCtl_E& chimei = f.board.ChimeiCtl();
        f.control<ReversedScrollBar>("HScroll1(0)").setShownValue(40);
        QCOMPARE(chimei.Speed(), int16_t(40));
        QCOMPARE(chimei.ScrollStartWait(), 0);
        // Sets the display apart from the speed bar, which still stands at 40. Moving the other
        // bar must send 40 again; if it sent the interval alone, the speed would stay 7.
        chimei.setSpeed(7);
        f.control<ReversedScrollBar>("HScroll1(1)").setShownValue(2500);
        QCOMPARE(f.label("Label1(1)"), QString("2500"));
        QCOMPARE(chimei.ScrollStartWait(), 2500);
        QCOMPARE(chimei.Speed(), int16_t(40));
    }

private:
    // Asks the style where it puts the thumb. The option is filled by hand because
    // QScrollBar::initStyleOption() is protected; range and page step give the thumb's length, the
    // slider position its place.
    static QRect sliderRect(const QScrollBar& bar) {
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = bar.orientation();
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.sliderPosition = bar.sliderPosition();
        option.sliderValue = bar.value();
        option.singleStep = bar.singleStep();
        option.pageStep = bar.pageStep();
        return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                           QStyle::SC_ScrollBarSlider, &bar);
    }

    // Empty between tests: init() fills it and cleanup() clears it, so nothing may use it outside
    // a running test.
    std::unique_ptr<PanelFixture> m_f;
};

} // namespace fareboard::test

// The class has Q_OBJECT in a .cpp, so moc's output is included below, after the full class;
// without it the meta-object would be undefined at link time.
FAREBOARD_TEST_MAIN(fareboard::test::FrmCtlBoardTest)

#include "test_frmctl_board.moc"
