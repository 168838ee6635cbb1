// Tests of what assistive technology reads of the control panel.
#include "PanelFixture.h"

#include "operation/DigitWheel.h"
#include "operation/ReversedScrollBar.h"
#include "operation/frmCtlLayout.h"
#include "operation/frmCtlTexts.h"
#include "support/TestMain.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <array>
#include <memory>
#include <vector>

namespace fareboard::test {

namespace {

namespace texts = frmCtlTexts;
using namespace Qt::StringLiterals;

struct Control {
    QString name;           // object name
    QString accessibleName; // what assistive technology calls it
};

std::vector<Control> wheelFrame() {
    std::vector<Control> controls;
    for (int i = 0; i < 5; ++i) {
        controls.push_back({QStringLiteral("List2(%1)").arg(i), texts::kRouteHeading});
    }
    for (int i = 0; i < 3; ++i) {
        controls.push_back({QStringLiteral("List3(%1)").arg(i), texts::kSectionHeading});
    }
    controls.push_back({QStringLiteral("Command1(0)"), texts::kReset});
    return controls;
}

// The keys row by row as they stand: 7 8 9, 4 5 6, 1 2 3, 0 系統 区間, リセット.
std::vector<Control> keypadFrame() {
    std::vector<Control> controls;
    for (int key : {7, 8, 9, 4, 5, 6, 1, 2, 3, 0, 10, 11}) {
        controls.push_back(
            {QStringLiteral("CommandButton1(%1)").arg(key), texts::kKeyCaptions[size_t(key)]});
    }
    controls.push_back({QStringLiteral("Command1(1)"), texts::kReset});
    return controls;
}

enum class Backlights { All, Chosen };

// The rest of the panel, column by column. Tab reaches only the chosen backlight button, OFF
// at first, as it does in any group of exclusive choices.
std::vector<Control> restOfPanel(bool unfolded, Backlights backlights = Backlights::Chosen) {
    std::vector<Control> controls{
        {QStringLiteral("Check1"), texts::kErase},
        {QStringLiteral("Command2(0)"), texts::kStepBack},
        {QStringLiteral("Command2(1)"), texts::kStepForward},
        {QStringLiteral("cmdTapeBack"), texts::kTapeBack},
        {QStringLiteral("cmdTapeNext"), texts::kTapeNext},
        {QStringLiteral("cmdTapeStop"), texts::kTapeStop},
        {QStringLiteral("cmdTapeSet"), texts::kTapeSet},
        {QStringLiteral("Option4(0)"), texts::kBacklightStates[0]},
        {QStringLiteral("HScroll1(0)"), texts::kScrollLabels[0]},
        {QStringLiteral("HScroll1(1)"), texts::kScrollLabels[1]},
        {QStringLiteral("Check2"), texts::kLateNight},
        {QStringLiteral("Command4"), texts::kOptions},
        {QStringLiteral("Command8"), texts::kVersion},
        {QStringLiteral("Check4"), unfolded ? texts::kPreviewUnfolded : texts::kPreviewFolded},
    };
    if (unfolded) {
        controls.push_back({QStringLiteral("Combo1"), texts::kOperatorList});
    }
    if (backlights == Backlights::All) {
        controls.push_back({QStringLiteral("Option4(1)"), texts::kBacklightStates[1]});
        controls.push_back({QStringLiteral("Option4(2)"), texts::kBacklightStates[2]});
    }
    return controls;
}

std::vector<Control> operator+(std::vector<Control> first, const std::vector<Control>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

QStringList namesOf(const std::vector<Control>& controls) {
    QStringList names;
    for (const Control& control : controls) {
        names.append(control.name);
    }
    return names;
}

QAccessibleInterface* faceOf(QWidget& widget) {
    return QAccessible::queryAccessibleInterface(&widget);
}

} // namespace

class FrmCtlAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_f = std::make_unique<PanelFixture>(); }
    void cleanup() { m_f.reset(); }

    // Every control the keyboard reaches is read by its caption (the wheels and bars by the
    // heading they stand under, the operator list by what it lists).
    void controlsAreReadByTheirCaptions() {
        for (const Control& control :
             wheelFrame() + keypadFrame() + restOfPanel(false, Backlights::All)) {
            QCOMPARE(faceOf(m_f->control(control.name))->text(QAccessible::Name),
                     control.accessibleName);
        }
        QCOMPARE(faceOf(m_f->control("Combo1"))->text(QAccessible::Name), texts::kOperatorList);
    }

    // The readout is read by what it shows, each number with what it is.
    void readoutIsReadByItsText() {
        PanelFixture& f = *m_f;
        for (Qt::Key key : {Qt::Key_K, Qt::Key_1, Qt::Key_2, Qt::Key_S, Qt::Key_3}) {
            QTest::keyClick(&f.panel, key);
        }
        QAccessibleInterface* route = faceOf(f.control("Label2(0)"));
        QAccessibleInterface* section = faceOf(f.control("Label2(2)"));
        QCOMPARE(route->text(QAccessible::Name), u"12");
        QCOMPARE(route->text(QAccessible::Description), texts::kRouteHeading);
        QCOMPARE(section->text(QAccessible::Name), u"3");
        QCOMPARE(section->text(QAccessible::Description), texts::kSectionHeading);
    }

    // With a route set, Tab goes through every control of the panel, those of the entry frame
    // in front and none of the one behind, the operator list only while it is unfolded, and
    // from the last back to the first.
    void tabReachesEveryControlInOrder_data() {
        QTest::addColumn<bool>("wheels");
        QTest::addColumn<bool>("unfolded");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("keypad, folded")
            << false << false << namesOf(keypadFrame() + restOfPanel(false));
        QTest::newRow("keypad, unfolded")
            << false << true << namesOf(keypadFrame() + restOfPanel(true));
        QTest::newRow("wheels, unfolded")
            << true << true << namesOf(wheelFrame() + restOfPanel(true));
    }

    void tabReachesEveryControlInOrder() {
        QFETCH(bool, wheels);
        QFETCH(bool, unfolded);
        QFETCH(QStringList, order);
        PanelFixture& f = *m_f;
        f.writeNumberedRoute("10", 10);
        f.setRoute("10", "1");
        if (unfolded) {
            f.click("Check4");
        }
        if (wheels) {
            QTest::mouseDClick(&f.control("Frame1(1)"), Qt::LeftButton, {}, QPoint(5, 170));
        }
        f.control(order.first()).setFocus(Qt::TabFocusReason);
        QStringList reached;
        for (qsizetype i = 0; i <= order.size(); ++i) {
            reached.append(QApplication::focusWidget()->objectName());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(reached, order + QStringList{order.first()});
    }

    // The control with the keyboard has a sky-blue ring on its edge, whatever its own face;
    // the ring goes with the keyboard.
    void focusedControlIsRinged_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("next");
        QTest::newRow("keypad key, cut round") << "CommandButton1(5)"
                                               << "CommandButton1(6)";
        QTest::newRow("lit toggle") << "Option4(0)"
                                    << "HScroll1(0)";
        QTest::newRow("scroll bar") << "HScroll1(1)"
                                    << "Check2";
        QTest::newRow("check box") << "Check2"
                                   << "Command4";
    }

    void focusedControlIsRinged() {
        QFETCH(QString, control);
        QFETCH(QString, next);
        PanelFixture& f = *m_f;
        const QColor ring = toQColor(frmCtlLayout::kFocusRing);
        QWidget& widget = f.control(control);
        const QRect place(widget.mapTo(&f.panel, QPoint(0, 0)), widget.size());
        const auto edgeAndInside = [&] {
            const QImage shot = f.panel.grab().toImage();
            const int middle = place.center().y();
            return std::pair{shot.pixelColor(place.left(), middle),
                             shot.pixelColor(place.left() + 4, middle)};
        };
        widget.setFocus(Qt::TabFocusReason);
        QCOMPARE(edgeAndInside().first, ring);
        QVERIFY(edgeAndInside().second != ring);
        QTest::keyClick(&widget, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &f.control(next));
        QVERIFY(edgeAndInside().first != ring);
    }

    // A scroll bar with the keyboard takes its arrow keys, which elsewhere step the route.
    void focusedScrollBarTakesItsArrows() {
        PanelFixture& f = *m_f;
        f.writeNumberedRoute("10", 10);
        f.setRoute("10", "1");
        auto& bar = f.control<ReversedScrollBar>("HScroll1(0)");
        const int before = bar.shownValue();
        bar.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&bar, Qt::Key_Right);
        QCOMPARE(f.dataIo.CurRow(), int16_t(0));
        QVERIFY(bar.shownValue() != before);
        f.control("Command4").setFocus(Qt::TabFocusReason);
        QTest::keyClick(&f.panel, Qt::Key_Right);
        QCOMPARE(f.dataIo.CurRow(), int16_t(1));
    }

    // On the chosen backlight button the arrows choose the next or the one before, as the
    // mouse would, and the route stays where it is.
    void backlightArrowsChooseTheState() {
        PanelFixture& f = *m_f;
        f.writeNumberedRoute("10", 10);
        f.setRoute("10", "1");
        f.control("Option4(0)").setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), &f.control("Option4(1)"));
        QCOMPARE(f.panel.selectedBacklight(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(f.panel.selectedBacklight(), 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(f.panel.selectedBacklight(), 1);
        QCOMPARE(f.dataIo.CurRow(), int16_t(0));
    }

    // On the digit wheels the route is set from the keyboard alone: Tab to a wheel, the arrows
    // choose its digit, Enter sets the route.
    void wheelsSetARouteFromTheKeyboard() {
        PanelFixture& f = *m_f;
        f.writeNumberedRoute("12", 10);
        QTest::mouseDClick(&f.control("Frame1(1)"), Qt::LeftButton, {}, QPoint(5, 170));
        const auto choose = [&f](const QString& wheel, int digit) {
            f.control(wheel).setFocus(Qt::TabFocusReason);
            for (int i = 0; i <= digit; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            QCOMPARE(f.control<DigitWheel>(wheel).selectedDigit(), QString::number(digit));
        };
        const std::array<int, 5> route{0, 0, 0, 1, 2};
        for (int i = 0; i < 5; ++i) {
            choose(u"List2(%1)"_s.arg(i), route[size_t(i)]);
        }
        choose(u"List3(2)"_s, 3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(f.boxes.shown().isEmpty());
        QCOMPARE(f.dataIo.RouteNo(), u"00012"_s);
        QCOMPARE(f.dataIo.CurRow(), int16_t(2));
    }

private:
    std::unique_ptr<PanelFixture> m_f;
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::FrmCtlAccessibilityTest)

#include "test_frmctl_accessibility.moc"
