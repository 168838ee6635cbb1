// Tests of the panel's route entry and route setting.
#include "PanelFixture.h"

#include "board/M_Degit.h"
#include "core/platform/AppError.h"
#include "operation/DigitWheel.h"
#include "operation/frmCtlTexts.h"
#include "support/FareFileBuilder.h"
#include "support/ReadPermission.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QTest>

#include <sys/stat.h>

#include <memory>

namespace fareboard::test {

namespace {

namespace texts = frmCtlTexts;

// A stop whose fares are fare + n in cell n, and -1 in cell 40.
FareRow stopWithFare(const QString& name, int fare) {
    FareRow row;
    row.StopName = name;
    row.TicketNo = 7;
    // Cell n lies at index n - 1. With fare 100, cell 9 is at index 8 and gets 109, whose double
    // the late-night test expects on the board.
    for (int n = 1; n <= kFareColumns; ++n) {
        row.Cols[size_t(n - 1)] = int16_t(fare + n);
    }
    // Written after the loop, which would otherwise put fare + 40 here.
    row.Cols[39] = -1;
    return row;
}

} // namespace

// Each test starts from a new fixture whose fare folder is the one with the sample 12.hy3. Tests
// that need particular files point the options at the fixture's own folder and write them there
// before setting a route. Routes are then entered by keypad, by wheels or by setRoute, and checked
// through the data, the board, the message boxes and the log.
class FrmCtlRouteTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_f = std::make_unique<PanelFixture>();
        // absolutePath gives the directory that holds the file, without the file's name, which is
        // what the folder option takes.
        m_f->options.setFareFolder(QFileInfo(sourcePath("samples/12.hy3")).absolutePath());
    }
    void cleanup() { m_f.reset(); }

    // The driver's way: 系統 1 2 区間 3 リセット.
    void keypadSetsRouteTwelveAtSectionThree() {
        PanelFixture& f = *m_f;
        QList<QStringList> cellsDuringLampTest;
        // The callback runs in place of the wait, at the one moment when the lamp test is visible.
        // It copies the 40 cells for later comparison and adds its own log entry, so the wait can
        // be placed among the sounds and loads.
        f.sleeper.setDuringSleep([&](int) {
            QStringList lit;
            for (int n = 1; n <= 40; ++n) {
                lit.append(f.board.Degit(n).litText());
            }
            cellsDuringLampTest.append(lit);
            f.log.add(QStringLiteral("sleep"));
        });
        f.options.setUseTicketPreview(true);
        f.keys("系12区3");
        // The log is cleared after the keys and before the reset button, which leaves out the key
        // clicks and keeps what the route setting does.
        f.log.clear();
        f.click("Command1(1)");

        QCOMPARE(f.label("Label2(0)"), QString("12"));
        QCOMPARE(f.label("Label2(2)"), QString("3"));
        QCOMPARE(f.boxes.shown().size(), 0);
        QCOMPARE(f.dataIo.RouteNo(), QString("12"));
        QCOMPARE(f.dataIo.StartSection(), int16_t(3));
        // CurRow counts from 0 and FareTable from 1, so section 3 is row 2 here and table entry 3
        // in the next line.
        QCOMPARE(f.dataIo.CurRow(), int16_t(2));
        const FareRow& row3 = f.dataIo.FareTable(3);
        QCOMPARE(f.stopName(), row3.StopName);
        // The trip starts at section 3, so cells 1 and 2 belong to stops before the start and show
        // 0. From cell 3 on the board shows the table's fare, with cell n taken from index n - 1.
        QCOMPARE(f.cell(1), DegitValue(0));
        QCOMPARE(f.cell(2), DegitValue(0));
        for (int n = 3; n <= 40; ++n) {
            QCOMPARE(f.cell(n), DegitValue(row3.Cols[size_t(n - 1)]));
        }
        // The lamp test: one wait of 3000 ms with every segment of every cell lit.
        QCOMPARE(f.sleeper.sleeps(), QList<int>{3000});
        QCOMPARE(cellsDuringLampTest.size(), 1);
        QCOMPARE(cellsDuringLampTest[0], QStringList(40, QStringLiteral("8888")));
        // Sound first, then the broadcast data, the wait and the ticket of the starting stop.
        const QString broadcastFolder = DataIo::withSeparator(f.options.broadcastFolder());
        // The order matters as much as the entries: the sound starts first, the broadcast data is
        // loaded before the lamp test's wait, and the ticket is drawn at the end, for section 3.
        QCOMPARE(f.log.entries(), (QStringList{"SndPlay S1 " + PanelFixture::slotPath(0),
                                               "LoadBroadcast " + broadcastFolder + "12", "sleep",
                                               "QN4_DrawSeiriken 3"}));
        for (const char* name : {"Command2(0)", "Command2(1)", "Check1"}) {
            QVERIFY2(f.button(name).isEnabled(), name);
        }
    }

    void everyKeyClicksAndRouteKeysClearTheirLabel() {
        PanelFixture& f = *m_f;
        // Digits go to the section until 系 is pressed. Each press of 系 or 区 empties its label
        // first, so 系9 followed by 系8 leaves "8" and not "98", and the closing 区 wipes the "45".
        f.keys("45");
        QCOMPARE(f.label("Label2(2)"), QString("45")); // before any 系統: the section
        QCOMPARE(f.panel.keypadTarget(), frmCtl::KeypadTarget::Section);
        f.keys("系9");
        QCOMPARE(f.panel.keypadTarget(), frmCtl::KeypadTarget::Route);
        f.keys("系8");
        QCOMPARE(f.label("Label2(0)"), QString("8"));
        f.keys("区");
        QCOMPARE(f.label("Label2(2)"), QString());
        // The seven sounds are the keys 4, 5, 系, 9, 系, 8 and 区; the two route keys click with the
        // same sound as the digits.
        QCOMPARE(f.sound.plays().size(), 7);
        for (const FakeSoundPlayer::Play& play : f.sound.plays()) {
            QCOMPARE(play, (FakeSoundPlayer::Play{PanelFixture::slotPath(1), "S1", 0, 0}));
        }
    }

    void digitsBeyondTheLabelsLimitAreDropped_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("section");
        // The route label holds five digits and the section label three. A further digit is
        // dropped at the end and does not push out the first: 123456 gives 12345, not 23456.
        QTest::newRow("six route digits") << "系123456"
                                          << "12345"
                                          << "";
        QTest::newRow("four section digits") << "区4567"
                                             << ""
                                             << "456";
        // The labels hold text, not numbers, so leading zeros survive and count towards the limit.
        QTest::newRow("zeros kept") << "系00123区007"
                                    << "00123"
                                    << "007";
    }
    void digitsBeyondTheLabelsLimitAreDropped() {
        QFETCH(QString, keys);
        m_f->keys(keys);
        QTEST(m_f->label("Label2(0)"), "route");
        QTEST(m_f->label("Label2(2)"), "section");
    }

    void sectionIsClampedToTheTable_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("startSection");
        // The start section is kept within 1 to 300: 000 and an empty label both become 1, while
        // 301 and 999 become 300.
        QTest::newRow("000") << "000" << 1;
        QTest::newRow("empty") << "" << 1;
        QTest::newRow("5") << "5" << 5;
        QTest::newRow("300") << "300" << 300;
        QTest::newRow("301") << "301" << 300;
        QTest::newRow("999") << "999" << 300;
    }
    void sectionIsClampedToTheTable() {
        QFETCH(QString, section);
        PanelFixture& f = *m_f;
        f.options.setFareFolder(f.folder.path(QString()));
        // The file needs 301 rows because the start must lie below the row count; with 300 rows,
        // section 300 would be refused as beyond the data and the upper limit could not be seen.
        f.writeNumberedRoute("7", 301);
        f.setRoute("7", section);
        QCOMPARE(f.boxes.shown().size(), 0);
        QTEST(int(f.dataIo.StartSection()), "startSection");
        QTEST(f.dataIo.CurRow() + 1, "startSection");
    }

    void routeNumberWithZerosReadsFilesWithout() {
        PanelFixture& f = *m_f;
        f.options.setFareFolder(f.folder.path(QString()));
        f.writeNumberedRoute("123", 3);
        // The zeros are stripped for finding files but kept in the route's own number: 00123 reads
        // 123.hy3 and asks for broadcast data 123, while RouteNo still returns "00123".
        f.setRoute("00123", "1");
        QCOMPARE(f.boxes.shown().size(), 0);
        QCOMPARE(f.dataIo.RouteNo(), QString("00123"));
        QCOMPARE(f.announcements.loads().last().number, QString("123"));
        QCOMPARE(f.stopName(), QString("停留所1"));
    }

    void emptyRouteLooksForRouteZero() {
        PanelFixture& f = *m_f;
        f.options.setFareFolder(f.folder.path(QString()));
        f.writeNumberedRoute("0", 2);
        // Neither label has been filled. The empty route is looked up as "0" and the empty section
        // becomes 1, so the first stop of 0.hy3 appears without a message.
        f.click("Command1(1)");
        QCOMPARE(f.boxes.shown().size(), 0);
        QCOMPARE(f.stopName(), QString("停留所1"));
        QCOMPARE(f.announcements.loads().last().number, QString("0"));
    }

    // Each refusal in its own words; where a file is at fault, which one, and what to do. %1 is
    // the fare folder.
    void refusedRouteIsReportedAndChangesNothing_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("message");
        // The templates are filled in two steps. The arg call with several arguments replaces its
        // markers in one pass, so passing "%1" for %1 leaves that marker standing for the folder,
        // which is known when the test runs.
        const QString damaged = QStringLiteral(
            "運賃データのファイルが壊れています...\r\n  ファイル：%1/%2.hy3\r\n  %3\r\n  解決法："
            "hy3tool check で調べ、元の表から hy3tool encode で作り直して下さい.");
        const QString unreadable =
            QStringLiteral("%2\r\n  %1/%3.hy3 を読めません.\r\n  解決法：%4");
        const QString notAFile =
            QStringLiteral("これを取り除くか名前を変えて、運賃データのファイルを置いて下さい.");
        QTest::newRow("no file")
            << "99"
            << "1"
            << "指定した系統のデータがありません...\r\n  探したフォルダー：%1\r\n  解決法：99.hy3 "
               "を"
               "ここに置くか、「設定...」で運賃データのあるフォルダーを選んで下さい.";
        QTest::newRow("no rows") << "20"
                                 << "1" << texts::kNoRows;
        // Route 21 has 4 rows and section 4 is already refused: the start must be smaller than the
        // row count, leaving at least one stop after it.
        QTest::newRow("section at the row count") << "21"
                                                  << "4" << texts::kSectionBeyondData;
        QTest::newRow("more rows than the table holds")
            << "23"
            << "1" << damaged.arg("%1", "23", "行数が 302 となっています (1 から 301 までです).");
        // Section 300 would be beyond the data for nearly any file. Expecting the damaged-file
        // message instead shows that the row count is checked before the section.
        QTest::newRow("a negative row count, whatever the section")
            << "24"
            << "300" << damaged.arg("%1", "24", "行数が -3 となっています (1 から 301 までです).");
        // The file declares 7 rows and contains 5, so reading breaks off in row 6, the row named
        // in the message.
        QTest::newRow("fewer rows than its count")
            << "25"
            << "1"
            << damaged.arg("%1", "25", "行数は 7 ですが、6 行目の途中でファイルが終わっています.");
        QTest::newRow("a folder") << "22"
                                  << "1"
                                  << unreadable.arg("%1",
                                                    "ファイルではなく、フォルダーがあります。",
                                                    "22", notAFile);
        // An ordinary open for reading blocks on a FIFO that has no writer, so the kind of file
        // has to be recognised beforehand; otherwise this row would hang instead of giving a
        // message.
        QTest::newRow("a FIFO") << "26"
                                << "1"
                                << unreadable.arg(
                                       "%1", "ファイルではなく、名前付きパイプ (FIFO) があります。",
                                       "26", notAFile);
        QTest::newRow("no read permission")
            << "27"
            << "1"
            << unreadable.arg("%1", "読み取りの権限がありません。", "27",
                              "このファイルに読み取りの権限を与えて下さい (chmod a+r など).");
    }
    void refusedRouteIsReportedAndChangesNothing() {
        QFETCH(QString, route);
        QFETCH(QString, section);
        QFETCH(QString, message);
        PanelFixture& f = *m_f;
        f.options.setFareFolder(f.folder.path(QString()));
        f.writeNumberedRoute("10", 10);
        f.writeRoute("20", FareFileBuilder().bytes());
        f.writeNumberedRoute("21", 4);
        QDir(f.folder.path(QString())).mkdir("22.hy3");
        f.writeNumberedRoute("23", 302);
        // declaredRows sets the count in the file apart from the stops that follow it, which is
        // how routes 24 and 25 come to contradict themselves.
        f.writeRoute("24", FareFileBuilder().stops(2).declaredRows(-3).bytes());
        f.writeRoute("25", FareFileBuilder().stops(5).declaredRows(7).bytes());
        QCOMPARE(::mkfifo(QFile::encodeName(f.folder.path("26.hy3")).constData(), 0600), 0);
        f.writeNumberedRoute("27", 3);
        QVERIFY(QFile::setPermissions(f.folder.path("27.hy3"), QFile::Permissions()));
        // Route 10 is set at section 3 and stepped once to row 4. This gives the refusal a state
        // to leave untouched, with the start section and the current row differing so that a reset
        // of either is noticed.
        f.setRoute("10", "3");
        f.click("Command2(1)");
        f.boxes.clear();
        // Set after route 10 is in place, since that valid setting runs a lamp test of its own.
        // QFAIL inside the lambda marks the test as failed but returns from the lambda alone.
        f.sleeper.setDuringSleep([](int) { QFAIL("no lamp test for a refused route"); });

        {
            // A privileged process can read files regardless of their mode, so permissions are
            // made to apply while this object lives, and the block keeps that to the one route
            // setting. QSKIP leaves the whole test function, whichever row is running.
            const PermissionsEnforced permissions;
            if (!permissions.active()) {
                QSKIP("file permissions cannot be made to apply to this process");
            }
            f.setRoute(route, section);
        }
        QCOMPARE(f.boxes.shown().size(), 1);
        const FakeMessageBoxes::Shown& box = f.boxes.shown().first();
        QCOMPARE(box.text, message.arg(f.folder.folder()));
        QCOMPARE(box.caption, QString());
        QCOMPARE(box.icon, MessageIcon::None);
        QCOMPARE(box.buttons, MessageButtons::Ok);
        QCOMPARE(box.owner, &f.panel);
        // Board, route and stepping stay on route 10, row 4.
        QCOMPARE(f.dataIo.RouteNo(), QString("10"));
        QCOMPARE(f.dataIo.StartSection(), int16_t(3));
        QCOMPARE(f.stopName(), QString("停留所4"));
        // In the numbered routes the fare is 100 times the row plus the cell: row 4, cell 5 gives
        // 405. After the step below, row 5, cell 3 gives 503, and cell 2 is 0 because the start
        // section is still 3.
        QCOMPARE(f.cell(5), DegitValue(405));
        f.click("Command2(1)");
        QCOMPARE(f.stopName(), QString("停留所5"));
        QCOMPARE(f.cell(3), DegitValue(503));
        QCOMPARE(f.cell(2), DegitValue(0));
    }

    // The double of a late-night fare that does not fit in 16 bits ends the route setting
    // with the overflow's description, as a refused file does; what was written stays.
    void lateNightOverflowEndsTheRouteSetting() {
        PanelFixture& f = *m_f;
        f.options.setFareFolder(f.folder.path(QString()));
        FareRow big = stopWithFare("大きい", 100);
        // Index 9 is cell 10. Doubled, 20000 becomes 40000, above the 16-bit limit of 32767, while
        // cell 9 before it holds 109 and doubles to 218 without trouble.
        big.Cols[9] = 20000;
        // Two stops are needed for section 1 to be a valid start, as a section equal to the row
        // count is refused before any fare is shown.
        f.writeRoute("5", FareFileBuilder().stop(big).stop(big).bytes());
        f.control<QAbstractButton>("Check2").click();
        f.setRoute("5", "1");
        QCOMPARE(f.boxes.texts(), QStringList{errorDescription(ErrorNumber::Overflow)});
        QCOMPARE(f.boxes.shown().first().icon, MessageIcon::None);
        QCOMPARE(f.cell(9), DegitValue(218));
        QCOMPARE(f.cell(10), DegitValue(0)); // the lamp test's zero: the double did not fit
        // The stop name still carries the text shown during the route setting: the error struck
        // while the cells were being written, before the name of the stop and the ticket.
        QCOMPARE(f.stopName(), texts::kRouteSetting);
        QVERIFY(f.ticket.calls().isEmpty());
    }

    void digitWheelsSetTheRouteFromTheListFrame() {
        PanelFixture& f = *m_f;
        // A double click on a free spot of the visible frame changes the entry mode from 0 to 1.
        // The sounds are cleared afterwards so that just the wheels' clicks are counted.
        QTest::mouseDClick(&f.control("Frame1(1)"), Qt::LeftButton, {}, QPoint(5, 170));
        QCOMPARE(f.panel.EntryMode(), int16_t(1));
        f.sound.clear();
        const QString route = "00012";
        for (int i = 0; i < 5; ++i) {
            select(QStringLiteral("List2(%1)").arg(i), route[i].digitValue());
        }
        const QString section = "003";
        for (int i = 0; i < 3; ++i) {
            select(QStringLiteral("List3(%1)").arg(i), section[i].digitValue());
        }
        // The route wheels click with the reset sound, the section wheels with the route
        // setting sound.
        QCOMPARE(f.sound.plays().size(), 8);
        // Five route wheels come first, at indexes 0 to 4, then three section wheels at 5 to 7.
        // Indexes 4 and 5 are therefore the two sides of the change of sound.
        QCOMPARE(f.sound.plays()[4].path, PanelFixture::slotPath(1));
        QCOMPARE(f.sound.plays()[5].path, PanelFixture::slotPath(0));
        f.click("Command1(0)");
        QCOMPARE(f.boxes.shown().size(), 0);
        QCOMPARE(f.dataIo.RouteNo(), QString("00012"));
        QCOMPARE(f.dataIo.StartSection(), int16_t(3));
        QCOMPARE(f.stopName(), f.dataIo.FareTable(3).StopName);
    }

    void unselectedWheelsGiveRouteZeroSectionOne() {
        PanelFixture& f = *m_f;
        f.options.setFareFolder(f.folder.path(QString()));
        f.writeNumberedRoute("0", 3);
        // Called directly with no digit chosen on the wheels. RouteNo stays empty while the file
        // read is 0.hy3, and the missing section becomes 1.
        f.panel.ResetRoute(0);
        QCOMPARE(f.boxes.shown().size(), 0);
        QCOMPARE(f.dataIo.RouteNo(), QString());
        QCOMPARE(f.dataIo.StartSection(), int16_t(1));
    }

    void heldTicketDateComesWithTheRouteSetting_data() {
        QTest::addColumn<int>("dateMode");
        QTest::addColumn<QString>("held");
        QTest::newRow("system date at each ticket") << 0 << "04-01-2024";
        QTest::newRow("system date held") << 1 << "04-01-2024";
        QTest::newRow("fixed date") << 2 << "2020/02/29";
    }
    void heldTicketDateComesWithTheRouteSetting() {
        QFETCH(int, dateMode);
        PanelFixture& f = *m_f;
        f.options.setTicketDateMode(TicketDateMode(dateMode));
        // The fixed date is set in all three rows, so the first two also show that it is ignored
        // while the mode asks for the system date.
        f.options.setFixedTicketDate("2020/02/29");
        f.setRoute("12", "1");
        QTEST(f.panel.HeldTicketDate(), "held");
    }

    // A broadcast file that loads enables the announcement buttons when there is an engine;
    // one that does not disables the group, and the fares load all the same.
    void broadcastLoadDecidesTheAnnouncementGroup() {
        PanelFixture& f = *m_f;
        // With an engine the group is enabled from the start, yet its buttons are not: they need
        // broadcast data as well, which the route setting below brings.
        QVERIFY(f.control("grpM_Tape").isEnabled());
        QVERIFY(!f.control("cmdTapeNext").isEnabled());
        f.setRoute("12", "1");
        for (const char* name : {"cmdTapeNext", "cmdTapeBack", "cmdTapeStop", "cmdTapeSet"}) {
            QVERIFY2(f.control(name).isEnabled(), name);
        }
        f.announcements.setLoadResult(false);
        // The labels still hold route 12, section 1, so the button repeats the same setting with a
        // failing load. No message appears and the fare row is 0, that of section 1.
        f.click("Command1(1)");
        QVERIFY(!f.control("grpM_Tape").isEnabled());
        QCOMPARE(f.boxes.shown().size(), 0);
        QCOMPARE(f.dataIo.CurRow(), int16_t(0));
    }

private:
    void select(const QString& list, int digit) {
        auto& wheel = m_f->control<DigitWheel>(list);
        // A wheel shows part of its digits, so the wanted one is scrolled into view first. Its
        // rectangle is asked for after the scrolling, because it is relative to the viewport and
        // moves with it; the viewport is also what receives the click.
        wheel.scrollToItem(wheel.item(digit), QAbstractItemView::PositionAtTop);
        const QRect item = wheel.visualItemRect(wheel.item(digit));
        QTest::mouseClick(wheel.viewport(), Qt::LeftButton, {}, item.center());
        // A failed comparison here returns from this helper alone, and the calling test continues
        // with the next wheel though it is already marked as failed.
        QCOMPARE(wheel.selectedDigit(), QString::number(digit));
    }

    std::unique_ptr<PanelFixture> m_f;
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::FrmCtlRouteTest)

#include "test_frmctl_route.moc"
