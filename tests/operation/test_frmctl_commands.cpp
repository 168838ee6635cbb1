// The panel's commands one at a time: what arrives while a command runs waits for it, or is
// dropped, and never runs inside it.
#include "PanelFixture.h"

#include "board/ChimeiCtl_E.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

#include <array>
#include <cstddef>
#include <memory>

namespace fareboard::test {

namespace {

constexpr int kCommands = 1000;
// Keys delivered by each event pump of a blocked command, as a fast hand or a stuck key makes.
constexpr int kKeysPerPump = 6;
// How much deeper than the first lamp test any later wait may lie on the stack. A command run
// inside another lies several kilobytes deeper for each level.
constexpr std::ptrdiff_t kDepthSlack = 16 * 1024;

// The keys keyed over and over: resets, steps both ways, the section keyed anew.
constexpr std::array kKeys{Qt::Key_Return, Qt::Key_Right, Qt::Key_Right, Qt::Key_S,
                           Qt::Key_Left,   Qt::Key_1,     Qt::Key_Right, Qt::Key_Return,
                           Qt::Key_Left,   Qt::Key_Right};

// How deep the caller lies on the stack, measured from `base` (the stack grows downward).
[[gnu::noinline]] std::ptrdiff_t depthBelow(const char* base) {
    const auto* here = static_cast<const char*>(__builtin_frame_address(0));
    return base - here;
}

} // namespace

class FrmCtlCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_f = std::make_unique<PanelFixture>();
        m_f->writeNumberedRoute("10", 20);
        m_f->programEnd.setOnEnd([this] { m_ended = true; });
        m_ended = false;
    }
    void cleanup() { m_f.reset(); }

    // A thousand keys, many of them arriving while a lamp test or a step sound holds the
    // program: every wait lies as deep on the stack as the first, and the board ends on one
    // state, the row it says.
    void keysDuringLampTestsAndStepsKeepTheStackBounded() {
        PanelFixture& f = *m_f;
        f.options.setStepSoundAlways(true);
        f.options.setStepSoundSync(true);
        const auto* base = static_cast<const char*>(__builtin_frame_address(0));
        int keyed = 0;
        std::ptrdiff_t first = 0;
        std::ptrdiff_t deepest = 0;
        int waits = 0;
        // Keys typed now reach the panel at the next event pump, as the window system's do.
        const auto keyLater = [&](int count) {
            for (int i = 0; i < count && keyed < kCommands; ++i, ++keyed) {
                const Qt::Key key = kKeys[size_t(keyed) % kKeys.size()];
                QTimer::singleShot(0, &f.panel, [&f, key] { QTest::keyClick(&f.panel, key); });
            }
        };
        const auto whileBlocked = [&] {
            const std::ptrdiff_t depth = depthBelow(base);
            first = first == 0 ? depth : first;
            deepest = std::max(deepest, depth);
            ++waits;
            // Past the bound the keys stop, so that a run inside another ends before the
            // stack does.
            if (deepest <= first + kDepthSlack) {
                keyLater(kKeysPerPump);
            }
        };
        f.sleeper.setDuringSleep([&](int) { whileBlocked(); });
        f.sound.setDuringPlay([&](const FakeSoundPlayer::Play& play) {
            if (play.sync != 0) {
                whileBlocked();
            }
        });
        f.setRoute("10", "1");
        while (keyed < kCommands && deepest <= first + kDepthSlack) {
            keyLater(1);
            QCoreApplication::processEvents();
        }
        QTest::qWait(50);
        qInfo("%d keys, %d waits; the first wait %td bytes deep, the deepest %td", keyed, waits,
              first, deepest);
        QVERIFY2(deepest <= first + kDepthSlack, "a command ran inside another");
        QCOMPARE(keyed, kCommands);
        QVERIFY(waits > 100);
        QCOMPARE(f.stopName(), f.dataIo.FareTable(f.dataIo.CurRow() + 1).StopName);
    }

    // Keys while a lamp test holds the program: the first waits for the route setting to end
    // and then runs, the others are dropped.
    void oneKeyWaitsTheRestAreDropped() {
        PanelFixture& f = *m_f;
        bool keyed = false;
        f.sleeper.setDuringSleep([&](int) {
            if (!std::exchange(keyed, true)) {
                for (const Qt::Key key : {Qt::Key_2, Qt::Key_3, Qt::Key_4}) {
                    QTimer::singleShot(0, &f.panel, [&f, key] { QTest::keyClick(&f.panel, key); });
                }
            }
        });
        f.setRoute("10", "1");
        QCOMPARE(f.label("Label2(2)"), QString("1"));
        QCOMPARE(f.stopName(), QString("停留所1"));
        QCoreApplication::processEvents();
        QCOMPARE(f.label("Label2(2)"), QString("12"));
        QCOMPARE(f.sleeper.sleeps().size(), 1);
    }

    // A toggle clicked while a command waits is dropped: it shows again what it showed, and
    // the backlight stays as applied.
    void aDroppedToggleShowsWhatItShowed_data() {
        QTest::addColumn<QString>("toggle");
        QTest::newRow("表示消去") << "Check1";
        QTest::newRow("backlight ON1") << "Option4(1)";
        QTest::newRow("preview fold") << "Check4";
    }
    void aDroppedToggleShowsWhatItShowed() {
        QFETCH(QString, toggle);
        PanelFixture& f = *m_f;
        f.setRoute("10", "1");
        f.options.setLabelColour(1, 0x000020);
        const OleColor applied = Form1::foreColor(f.board.lblSeiriNum(1));
        bool clicked = false;
        f.sleeper.setDuringSleep([&](int) {
            if (!std::exchange(clicked, true)) {
                for (const QString& name : {QStringLiteral("Command2(1)"), toggle}) {
                    QTimer::singleShot(0, &f.panel, [&f, name] { f.click(name); });
                }
            }
        });
        f.click("Command1(1)");
        QCoreApplication::processEvents();
        QVERIFY(clicked);
        QCOMPARE(f.stopName(), QString("停留所2"));
        QVERIFY(!f.button("Check1").isChecked());
        QVERIFY(!f.button("Check4").isChecked());
        QCOMPARE(f.panel.width(), 353);
        QVERIFY(f.button("Option4(0)").isChecked());
        QCOMPARE(Form1::foreColor(f.board.lblSeiriNum(1)), applied);
    }

    // The end asked for during a lamp test: the question comes once the route setting has
    // ended, and "はい" ends at once, the step clicked meanwhile dropped.
    void anEndAskedDuringALampTestIsAskedAfterIt() {
        PanelFixture& f = *m_f;
        bool closed = true;
        f.sleeper.setDuringSleep([&](int) {
            QTimer::singleShot(0, &f.panel, [&f] { f.click("Command2(1)"); });
            QTimer::singleShot(0, &f.panel, [&f, &closed] { closed = f.panel.close(); });
        });
        int sleptWhenAsked = -1;
        f.boxes.setWhileShown([&](const FakeMessageBoxes::Shown&) {
            sleptWhenAsked = int(f.sleeper.sleeps().size());
            f.sleeper.setDuringSleep({});
        });
        f.setRoute("10", "1");
        QVERIFY(!closed);
        QCOMPARE(f.stopName(), QString("停留所1"));
        QVERIFY(f.boxes.shown().isEmpty());
        QTRY_VERIFY(m_ended);
        QCOMPARE(sleptWhenAsked, 1);
        QCOMPARE(f.boxes.shown().size(), 1);
        QCOMPARE(f.boxes.shown()[0].buttons, MessageButtons::YesNo);
        QCOMPARE(f.stopName(), QString());
        QTest::qWait(20);
        QCOMPARE(f.dataIo.CurRow(), int16_t(0));
        // Ended, the panel takes no further command.
        f.click("Command2(1)");
        QCOMPARE(f.dataIo.CurRow(), int16_t(0));
    }

    // Answered "いいえ", the question lets the command that waited behind it run.
    void anEndDeclinedLetsTheWaitingCommandRun() {
        PanelFixture& f = *m_f;
        f.boxes.setYesNoAnswer(MessageAnswer::No);
        bool asked = false;
        f.sleeper.setDuringSleep([&](int) {
            if (!std::exchange(asked, true)) {
                QTimer::singleShot(0, &f.panel, [&f] { f.panel.close(); });
                QTimer::singleShot(0, &f.panel, [&f] { f.click("Command2(1)"); });
            }
        });
        f.setRoute("10", "1");
        QTRY_COMPARE(f.stopName(), QString("停留所2"));
        QCOMPARE(f.boxes.shown().size(), 1);
        QVERIFY(!m_ended);
    }

private:
    std::unique_ptr<PanelFixture> m_f;
    bool m_ended = false;
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::FrmCtlCommandsTest)

#include "test_frmctl_commands.moc"
