// What a user sees and keeps, captured from one scripted session of the whole simulator: the
// board in each backlight state and while a name scrolls, the panel's two entry frames and its
// unfolded ticket preview, every options page, and the settings file the end writes. Run it
// before and after a change that must not show (scripts/compare-looks.sh compares the sets).
//
//   FAREBOARD_LOOKS_OUT=FOLDER look_capture
#include "Simulator.h"

#include "board/ChimeiCtl_E.h"
#include "board/Form1.h"
#include "core/ticket/TicketDrawing.h"
#include "operation/frmCtl.h"
#include "options/frmOption.h"
#include "support/FareFileBuilder.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"
#include "support/VirtualScrollTime.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

namespace fareboard::test {

namespace {

QString outFolder() {
    return qEnvironmentVariable("FAREBOARD_LOOKS_OUT");
}

void save(QWidget& widget, const QString& name) {
    QVERIFY2(
        widget.grab().toImage().save(QDir(outFolder()).filePath(name + QStringLiteral(".png"))),
        qPrintable(name));
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile out(path);
    QVERIFY2(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size(), qPrintable(path));
}

} // namespace

class LookCapture : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(!outFolder().isEmpty(), "FAREBOARD_LOOKS_OUT names the folder to write to");
        QVERIFY(QDir().mkpath(outFolder()));
    }

    void session() {
        // Paths the screens and the settings file show: the same on every run.
        QDir session(QDir::temp().filePath(QStringLiteral("fareboard-look-session")));
        QVERIFY(session.removeRecursively());
        QVERIFY(session.mkpath(QStringLiteral("program")));
        QVERIFY(session.mkpath(QStringLiteral("routes")));
        const QString program = session.filePath(QStringLiteral("program"));
        const QString routes = session.filePath(QStringLiteral("routes"));
        const QString plugin = session.filePath(QStringLiteral("barcode.4SP"));
        FareRow longName = FareFileBuilder::numberedStop(1);
        longName.StopName = QStringLiteral("市立病院東口通り前");
        writeFile(routes + QStringLiteral("/12.hy3"), FareFileBuilder().stops(6).bytes());
        writeFile(routes + QStringLiteral("/3.hy3"),
                  FareFileBuilder().stop(longName).stops(2).bytes());
        writeFile(routes + QStringLiteral("/12tp.csv"),
                  readAll(sourcePath(QStringLiteral("samples/12tp.csv"))));
        writeFile(plugin, readAll(sourcePath(QStringLiteral("samples/plugins/barcode.4SP"))));

        Simulator sim(program);
        PluginTicketDrawing drawing;
        sim.ticket.drawWith(&drawing);
        sim.start();
        Form1& board = sim.system.form1();
        frmCtl& panel = sim.system.panel();
        save(board, QStringLiteral("board-start"));
        save(panel, QStringLiteral("panel-start"));

        // The options: the route folders, ticket numbers shown, a colour, a sound and the
        // preview's plug-in, each page shot as it stands.
        sim.choosers.setFolderResult(routes);
        sim.choosers.setColourResult(OleColor(0x40A020));
        sim.choosers.setFileResult(plugin);
        sim.whileOptionsOpen([&sim] {
            frmOption& options = sim.system.optionsDialog();
            for (int page = 0; page < 6; ++page) {
                sim.click(options, QStringLiteral("Option1(%1)").arg(page));
                save(options, QStringLiteral("options-page%1-before").arg(page));
            }
            sim.click(options, QStringLiteral("Option1(0)"));
            sim.click(options, QStringLiteral("Command3(0)"));
            sim.click(options, QStringLiteral("Command3(1)"));
            sim.click(options, QStringLiteral("Option1(1)"));
            QTest::keyClick(options.findChild<QWidget*>(QStringLiteral("Check1")), Qt::Key_Space);
            sim.click(options, QStringLiteral("Option1(2)"));
            sim.click(options, QStringLiteral("Command8(2)"));
            sim.click(options, QStringLiteral("Option1(4)"));
            sim.click(options, QStringLiteral("cmdSelectSound(0)"));
            sim.click(options, QStringLiteral("Option1(5)"));
            QTest::keyClick(options.findChild<QWidget*>(QStringLiteral("chkUseSeiriPrev")),
                            Qt::Key_Space);
            sim.click(options, QStringLiteral("Command1"));
            for (int page = 0; page < 6; ++page) {
                sim.click(options, QStringLiteral("Option1(%1)").arg(page));
                save(options, QStringLiteral("options-page%1-after").arg(page));
            }
        });
        sim.clickPanel(QStringLiteral("Command4"));

        // A route with fares and a stop name, in each backlight state.
        sim.keys(QStringLiteral("系12区1"));
        sim.clickPanel(QStringLiteral("Command1(1)"));
        sim.clickPanel(QStringLiteral("Command2(1)"));
        for (int state = 0; state < 3; ++state) {
            sim.clickPanel(QStringLiteral("Option4(%1)").arg(state));
            save(board, QStringLiteral("board-lit-backlight%1").arg(state));
        }
        save(panel, QStringLiteral("panel-keypad"));
        sim.clickPanel(QStringLiteral("Check4"));
        save(panel, QStringLiteral("panel-preview"));
        sim.clickPanel(QStringLiteral("Check4"));
        QTest::mouseDClick(panel.findChild<QWidget*>(QStringLiteral("Frame1(1)")), Qt::LeftButton,
                           {}, QPoint(4, 4));
        save(panel, QStringLiteral("panel-wheels"));
        QTest::mouseDClick(panel.findChild<QWidget*>(QStringLiteral("Frame1(0)")), Qt::LeftButton,
                           {}, QPoint(4, 4));

        // A long name scrolling, in virtual time.
        VirtualScrollTime time;
        ChimeiCtl_E& display = board.ChimeiCtl();
        display.setScrollTime(&time);
        sim.keys(QStringLiteral("系3区1"));
        sim.clickPanel(QStringLiteral("Command1(1)"));
        save(board, QStringLiteral("board-scroll-start"));
        time.advance(display.ScrollStartWait());
        for (int shot = 1; shot <= 3; ++shot) {
            time.advance(1500);
            display.advanceScroll();
            save(board, QStringLiteral("board-scroll-%1").arg(shot));
        }
        display.setScrollTime(nullptr);

        QVERIFY(sim.end());
        const QByteArray settings = readAll(program + QStringLiteral("/517.in4"));
        QVERIFY(!settings.isEmpty());
        writeFile(QDir(outFolder()).filePath(QStringLiteral("517.in4")), settings);
        QVERIFY(session.removeRecursively());
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::LookCapture)

#include "LookCapture.moc"
