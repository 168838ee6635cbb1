// Where the control panel stands when it grows: on every screen there is.
#include "PanelFixture.h"

#include "support/TestMain.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <memory>

namespace fareboard::test {

class FrmCtlPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_f = std::make_unique<PanelFixture>(); }
    void cleanup() { m_f.reset(); }

    // Unfolded at a screen's right edge, the panel moves left just enough to stay whole on
    // that screen; folding leaves it where it went. Unfolded with room to spare, it stays.
    // Too wide for its screen, it starts at the screen's left edge.
    void unfoldingKeepsThePanelOnItsScreen_data() {
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("gap"); // between the folded panel and the screen's right edge
        const QList<QScreen*> screens = QGuiApplication::screens();
        for (int i = 0; i < screens.size(); ++i) {
            QTest::addRow("screen %d, at the edge", i) << i << 0;
            if (screens[i]->geometry().width() >= 1000) {
                QTest::addRow("screen %d, with room", i) << i << 400;
            }
        }
    }
    void unfoldingKeepsThePanelOnItsScreen() {
        QFETCH(int, screen);
        QFETCH(int, gap);
        frmCtl& panel = m_f->panel;
        const QRect area = QGuiApplication::screens().at(screen)->geometry();
        const QRect folded = panel.frameGeometry();
        const QPoint start(area.right() + 1 - gap - folded.width(), area.top() + 100);
        panel.move(start);
        QCOMPARE(panel.screen()->geometry(), area);

        m_f->button("Check4").click();
        const QRect unfolded = panel.frameGeometry();
        QVERIFY(unfolded.width() > folded.width());
        QCOMPARE(unfolded.top(), start.y());
        if (unfolded.width() > area.width()) {
            // A screen narrower than the panel: it starts at the screen's left edge.
            QCOMPARE(unfolded.left(), area.left());
        } else if (start.x() + unfolded.width() > area.right() + 1) {
            QCOMPARE(unfolded.right(), area.right());
            QVERIFY(area.contains(unfolded));
        } else {
            QCOMPARE(unfolded.left(), start.x());
        }

        m_f->button("Check4").click();
        QCOMPARE(panel.frameGeometry().topLeft(), unfolded.topLeft());
    }

private:
    std::unique_ptr<PanelFixture> m_f;
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::FrmCtlPlacementTest)

#include "test_frmctl_placement.moc"
