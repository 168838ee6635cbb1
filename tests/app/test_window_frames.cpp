#include "Simulator.h"

#include "operation/frmCtl.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QTest>

namespace fareboard::test {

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
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::WindowFramesTest)

#include "test_window_frames.moc"
