// When the panel's commands run, decided without windows.
#include "core/rules/PanelCommandGate.h"
#include "support/TestMain.h"

#include <QTest>

namespace fareboard::test {

namespace {

using Gate = PanelCommandGate;

// One step of a script, "what happens>what the gate answers": a command arrives (command), the
// user asks to end (end), the running command or the question answered "いいえ" ends (done),
// the question is answered "はい" (yes, which answers nothing).
QString step(Gate& gate, const QString& what) {
    if (what == u"command") {
        // What a caller may ask before it clicks is what the click then meets.
        const Gate::Arrival foreseen = gate.nextArrival();
        // The foretelling has to come first, because arrive() moves the gate on. On a fresh gate
        // both say RunNow, but asked after arrive() the gate would already speak of the next
        // command, which waits.
        const Gate::Arrival arrival = gate.arrive();
        // A mismatch is returned as an answer no script expects, so the row fails. The test macros
        // leave by a plain return, which a function giving a QString cannot do.
        if (foreseen != arrival) {
            return QStringLiteral("foreseen otherwise");
        }
        // The switches have no default. A value outside the enumeration would fall through the ifs
        // below to "unknown step command" and fail the row.
        switch (arrival) {
        case Gate::Arrival::RunNow:
            return QStringLiteral("run");
        case Gate::Arrival::Waits:
            return QStringLiteral("wait");
        case Gate::Arrival::Dropped:
            return QStringLiteral("drop");
        }
    }
    if (what == u"end") {
        switch (gate.requestEnd()) {
        case Gate::EndArrival::AskNow:
            return QStringLiteral("ask");
        case Gate::EndArrival::AskLater:
            return QStringLiteral("later");
        case Gate::EndArrival::AlreadyAsking:
            return QStringLiteral("asking");
        case Gate::EndArrival::Ended:
            return QStringLiteral("ended");
        }
    }
    if (what == u"done") {
        // Both kinds of ending go through finish(), so the gate must know from its own state
        // whether a command or the question has just ended.
        switch (gate.finish()) {
        case Gate::Next::Nothing:
            return QStringLiteral("idle");
        case Gate::Next::RunWaiting:
            return QStringLiteral("waiting");
        case Gate::Next::AskEnd:
            return QStringLiteral("ask");
        }
    }
    if (what == u"yes") {
        // The empty answer makes the step read "yes>", as the scripts spell it.
        gate.endConfirmed();
        return QString();
    }
    // A misspelt step becomes a wrong answer, so it fails its row and is not skipped.
    return QStringLiteral("unknown step ") + what;
}

} // namespace

// Checks the gate in two ways: scripts of steps compared with the answers they should give, and
// one fixed run that asks the gate about its state after the steps. Each script runs on a gate of
// its own, whose state carries over from step to step, so the order within a script is part of
// what is tested.
class PanelCommandGateTest : public QObject {
    Q_OBJECT
private slots:
    void scripts_data() {
        // One column is enough, since a script holds both the steps and the answers expected of
        // them.
        QTest::addColumn<QString>("script");
        QTest::newRow("commands one after another run at once")
            << "command>run done>idle command>run done>idle";
        // There is one waiting place: of four commands the first runs, the second waits and two
        // are lost. So "waiting" is answered once, and the next done finds nothing.
        QTest::newRow("one waits while another runs, the rest are dropped")
            << "command>run command>wait command>drop command>drop done>waiting done>idle";
        // Once "waiting" is answered, the command that waited counts as running, so the gate stays
        // busy and a new arrival waits.
        QTest::newRow("the one that waited has run: the next may wait again")
            << "command>run command>wait done>waiting command>wait done>waiting done>idle";
        QTest::newRow("an end asked while idle is asked at once; いいえ goes on")
            << "end>ask done>idle command>run done>idle";
        QTest::newRow("an end asked while a command runs waits for it")
            << "command>run end>later end>later done>ask yes> command>drop end>ended";
        // Three calls of finish() give three answers here: the question first, then the waiting
        // command, then nothing.
        QTest::newRow("the end is asked before the waiting command, which いいえ lets run")
            << "command>run command>wait end>later done>ask done>waiting done>idle";
        // The done after yes is the question's own end. It must answer idle, or the waiting
        // command would run after the end was agreed.
        QTest::newRow("はい drops the waiting command")
            << "command>run command>wait end>later done>ask yes> done>idle command>drop";
        // The further end leaves no request behind: after いいえ the gate goes to the waiting command
        // and then to idle, without asking again.
        QTest::newRow("while asking, a command waits and a further end asks nothing")
            << "end>ask command>wait command>drop end>asking done>waiting done>idle";
        QTest::newRow("after はい nothing runs and no end is asked again")
            << "end>ask yes> command>drop end>ended done>idle";
    }
    void scripts() {
        QFETCH(QString, script);
        Gate gate;
        QStringList answered;
        QStringList expected;
        for (const QString& part : script.split(u' ')) {
            const QStringList pair = part.split(u'>');
            // The answer is put back into the script's own form, so a failed comparison shows the
            // step together with what it gave.
            answered << pair[0] + u'>' + step(gate, pair[0]);
            expected << part;
        }
        QCOMPARE(answered, expected);
    }

    // What the gate tells of itself along the way.
    void state() {
        Gate gate;
        QVERIFY(!gate.isBusy());
        gate.arrive();
        // The first arrival runs and this one takes the waiting place, which the checks below
        // follow through the question.
        gate.arrive();
        QVERIFY(gate.isBusy());
        QVERIFY(gate.hasWaiting());
        gate.requestEnd();
        QVERIFY(gate.endRequested());
        QCOMPARE(gate.finish(), Gate::Next::AskEnd);
        QVERIFY(gate.isAsking());
        // finish() has turned the request into the question, so the request no longer stands while
        // isAsking() holds.
        QVERIFY(!gate.endRequested());
        // The waiting command must outlive the question, because いいえ would still let it run.
        QVERIFY(gate.hasWaiting());
        gate.endConfirmed();
        QVERIFY(gate.isEnded());
        // endConfirmed() alone clears both the busy state and the waiting command, with no
        // finish() after it.
        QVERIFY(!gate.isBusy());
        QVERIFY(!gate.hasWaiting());
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::PanelCommandGateTest)

#include "test_panel_command_gate.moc"
