// Tests of the program's end, asked and answered on a real desktop.
#include "DesktopSession.h"
#include "operation/frmCtlTexts.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QTest>

namespace fareboard::test {

namespace {

constexpr qint64 kLampTestMs = 3000;
// What the program may take to end once "はい" is answered.
constexpr qint64 kEndsWithinMs = 1000;
// What the question may take to be on the screen once the lamp test it waited for has ended.
constexpr qint64 kAskedWithinMs = 2000;
constexpr int kKeyDelayMs = 30;

} // namespace

// The real program on an X server under a window manager, keyed as a user does (xdotool).
class ProgramEndTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!canTypeIntoPrograms()) {
            QSKIP("typing into the program needs an X server and xdotool");
        }
    }

    // A route set, "リセット" pressed twice more and the panel closed while its lamp test holds
    // the program: the question comes once the lamp test has ended, and "はい" ends the
    // program at once, with no further lamp test of the resets pressed meanwhile.
    void anEndDuringALampTestEndsRightAfterIt() {
        SimulatorProcess program;
        QVERIFY(program.start());
        QVERIFY(
            program.typeIntoPanel({QStringLiteral("k"), QStringLiteral("1"), QStringLiteral("2"),
                                   QStringLiteral("s"), QStringLiteral("1")}));
        QElapsedTimer clock;
        clock.start();
        // The first Return starts the lamp test; the rest reach the program while it sleeps.
        QVERIFY(run(QStringLiteral("xdotool"),
                    {QStringLiteral("key"), QStringLiteral("--delay"), QString::number(kKeyDelayMs),
                     QStringLiteral("Return"), QStringLiteral("Return"), QStringLiteral("Return"),
                     QStringLiteral("alt+F4")})
                    .exitCode == 0);
        const QString question =
            windowTitled(program.pid(), frmCtlTexts::kExitCaption, int(4 * kLampTestMs));
        QVERIFY2(!question.isEmpty(), "no question to end");
        const qint64 asked = clock.elapsed();
        QVERIFY(activate(question));
        QVERIFY(run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")})
                    .exitCode == 0);
        const qint64 answered = clock.elapsed();
        QVERIFY(program.process().waitForFinished(int(4 * kLampTestMs)));
        const qint64 ended = clock.elapsed();
        qInfo("asked %lld ms after the first reset, answered at %lld, ended at %lld (%lld ms "
              "after the lamp test's end)",
              asked, answered, ended, ended - kLampTestMs);
        QCOMPARE(program.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.process().exitCode(), 0);
        QVERIFY2(asked >= kLampTestMs, "asked during the lamp test");
        QVERIFY2(asked <= kLampTestMs + kAskedWithinMs, "not asked when the lamp test ended");
        QVERIFY2(ended - answered <= kEndsWithinMs, "the program outlived its end");
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::ProgramEndTest)

#include "test_program_end.moc"
