// The soak: a minute of fast keys through the real panel, stack and memory flat.
#include "DesktopSession.h"
#include "operation/frmCtlTexts.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QTest>

namespace fareboard::test {

namespace {

constexpr qint64 kSoakMs = 60000;
// The figures are taken once the program has settled.
constexpr qint64 kSettledMs = 10000;
// One key every few milliseconds: a stuck key, a key macro.
constexpr int kKeyDelayMs = 4;
// The stack mapping grows by whole pages and a paint may reach a little deeper than before;
// commands run inside one another grow it by tens of kilobytes a second.
constexpr qint64 kStackSlackKb = 64;
constexpr double kAllowedMemoryGrowth = 0.05;

// Resets and steps both ways, over and over.
const QStringList kKeys{QStringLiteral("Return"), QStringLiteral("Right"), QStringLiteral("Right"),
                        QStringLiteral("Left"),   QStringLiteral("Right"), QStringLiteral("Return"),
                        QStringLiteral("Left"),   QStringLiteral("Left"),  QStringLiteral("Right"),
                        QStringLiteral("Right")};

} // namespace

// The real program keyed through its panel at a high rate for a minute, route settings and
// their lamp tests among the keys: its stack and its memory stay flat, and it ends when asked
// (make test-long; not in make test).
class PanelSoakTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!canTypeIntoPrograms()) {
            QSKIP("typing into the program needs an X server and xdotool");
        }
    }

    void aMinuteOfFastKeysKeepsStackAndMemoryFlat() {
        SimulatorProcess program;
        QVERIFY(program.start());
        QVERIFY(
            program.typeIntoPanel({QStringLiteral("k"), QStringLiteral("1"), QStringLiteral("2"),
                                   QStringLiteral("s"), QStringLiteral("1")}));
        QStringList burst{QStringLiteral("key"), QStringLiteral("--delay"),
                          QString::number(kKeyDelayMs)};
        for (int i = 0; i < 10; ++i) {
            burst += kKeys;
        }
        QElapsedTimer clock;
        clock.start();
        qint64 settledStack = -1;
        qint64 settledMemory = -1;
        qint64 stack = 0;
        qint64 memory = 0;
        qint64 keys = 0;
        while (clock.elapsed() < kSoakMs) {
            QVERIFY(run(QStringLiteral("xdotool"), burst).exitCode == 0);
            keys += burst.size() - 3;
            const qint64 stackNow = program.statusKb("VmStk");
            const qint64 memoryNow = program.statusKb("VmRSS");
            QVERIFY2(stackNow > 0 && memoryNow > 0,
                     qPrintable(QStringLiteral("the program died after %1 s, its stack %2 kB")
                                    .arg(clock.elapsed() / 1000)
                                    .arg(stack)));
            stack = stackNow;
            memory = memoryNow;
            if (settledStack < 0 && clock.elapsed() >= kSettledMs) {
                settledStack = stack;
                settledMemory = memory;
            }
        }
        qInfo("%lld keys in %.1f s; stack %lld kB after %lld s, %lld kB at the end; resident "
              "memory %lld kB, then %lld kB",
              keys, double(clock.elapsed()) / 1000, settledStack, kSettledMs / 1000, stack,
              settledMemory, memory);
        QVERIFY(settledStack > 0 && settledMemory > 0);
        QVERIFY2(stack <= settledStack + kStackSlackKb, "the stack grew");
        QVERIFY2(double(memory - settledMemory) / double(settledMemory) <= kAllowedMemoryGrowth,
                 "the resident memory grew by more than 5 %");

        QVERIFY(run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+F4")})
                    .exitCode == 0);
        const QString question = windowTitled(program.pid(), frmCtlTexts::kExitCaption);
        QVERIFY2(!question.isEmpty(), "no question to end");
        QVERIFY(activate(question));
        QVERIFY(run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")})
                    .exitCode == 0);
        QVERIFY(program.process().waitForFinished(5000));
        QCOMPARE(program.process().exitCode(), 0);
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::PanelSoakTest)

#include "test_panel_soak.moc"
