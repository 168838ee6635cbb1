// Tests of the windows under a window manager, where they have frames.
#include "DesktopSession.h"
#include "Simulator.h"

#include "board/Form1.h"
#include "operation/frmCtl.h"
#include "options/frmOption.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"
#include "support/WhenShown.h"

#include <QLabel>
#include <QTest>

namespace fareboard::test {

namespace {

// What the window manager lets the user do with a window, as it tells the desktop.
QString allowedActions(const QWidget& window) {
    return run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()),
                                         QStringLiteral("_NET_WM_ALLOWED_ACTIONS")})
        .output;
}

bool allows(const QWidget& window, const char* action) {
    return allowedActions(window).contains(QStringLiteral("_NET_WM_ACTION_") +
                                           QLatin1String(action));
}

} // namespace

// Window places under a real window manager, which frames the panel with a title bar.
class WindowFramesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
            QSKIP("needs an X server with a window manager");
        }
    }

    // The panel's frame comes back where it was left, start after start, not a title bar
    // higher each time.
    void panelComesBackWhereItWasLeft() {
        TempFolder folder;
        const QPoint frame(410, 260);
        {
            Simulator sim(folder.folder());
            sim.start();
            frmCtl& panel = sim.system.panel();
            QVERIFY(QTest::qWaitForWindowExposed(&panel));
            QTRY_VERIFY(panel.frameGeometry() != panel.geometry());
            panel.move(frame);
            QTRY_COMPARE(panel.frameGeometry().topLeft(), frame);
            QVERIFY(sim.end());
        }
        for (int start = 1; start <= 2; ++start) {
            Simulator sim(folder.folder());
            sim.start();
            frmCtl& panel = sim.system.panel();
            QVERIFY(QTest::qWaitForWindowExposed(&panel));
            QTRY_COMPARE(panel.frameGeometry().topLeft(), frame);
            QVERIFY(panel.frameGeometry() != panel.geometry());
            QVERIFY(sim.end());
        }
    }

    // The panel's frame has a close box and neither minimise nor maximise: kept out of the task
    // bar, a minimised panel could not be brought back, and it is the only way to end.
    void panelOffersCloseOnly() {
        TempFolder folder;
        Simulator sim(folder.folder());
        sim.start();
        frmCtl& panel = sim.system.panel();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QTRY_VERIFY(allows(panel, "CLOSE"));
        QVERIFY2(allows(panel, "MOVE"), qPrintable(allowedActions(panel)));
        QVERIFY2(!allows(panel, "MINIMIZE"), qPrintable(allowedActions(panel)));
        QVERIFY2(!allows(panel, "MAXIMIZE_HORZ"), qPrintable(allowedActions(panel)));
        // Asked to minimise all the same, it stays on the screen.
        QVERIFY(run(QStringLiteral("xdotool"),
                    {QStringLiteral("windowminimize"), QString::number(panel.winId())})
                    .exitCode == 0);
        QTest::qWait(200);
        QVERIFY(!panel.isMinimized());
        QVERIFY(panel.isVisible());
        QVERIFY(sim.end());
    }

    // Whatever close box the window manager gives the options, closing them there does what
    // "OK" does: the options are applied to the board and the dialog goes.
    void optionsCloseBoxDoesWhatOkDoes() {
        TempFolder folder;
        Simulator sim(folder.folder());
        sim.start();
        Form1& board = sim.system.form1();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        QVERIFY(!board.lblSeiriNum(1).isVisible());
        bool closedByItsFrame = false;
        const WhenShown<frmOption> closeIt([&](frmOption& options) {
            QVERIFY(QTest::qWaitForWindowExposed(&options));
            sim.system.options().setTicketNumbersShown(true);
            if (!allows(options, "CLOSE")) {
                return; // no close box: "OK" is the one way out
            }
            QVERIFY(activate(QString::number(options.winId())));
            QVERIFY(
                run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+F4")})
                    .exitCode == 0);
            QTRY_VERIFY(!options.isVisible());
            closedByItsFrame = true;
        });
        sim.clickPanel(QStringLiteral("Command4"));
        QVERIFY(closeIt.answered());
        QVERIFY(!sim.system.optionsDialog().isVisible());
        if (closedByItsFrame) {
            QVERIFY(board.lblSeiriNum(1).isVisible());
        }
        QVERIFY(sim.end());
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::WindowFramesTest)

#include "test_window_frames.moc"
