// PanelCommandGate: when the control panel's commands run, one at a time.
#pragma once

namespace fareboard {

// When the control panel's commands run: one at a time, never one inside another. The lamp
// test and the board refresh let pending events run so that the board is drawn; a click or key
// among them must not run its whole command inside theirs, or a stream of keys nests command in
// command without bound. So a command that arrives while another runs waits until that one has
// ended; one waits at most, and those arriving while one waits are dropped.
//
// A request to end waits likewise, and is answered before the waiting command once the running
// one has ended. While its question is open, commands wait as they would behind a command; once
// the end is confirmed nothing runs any more.
class PanelCommandGate {
public:
    enum class Arrival { RunNow, Waits, Dropped };
    enum class EndArrival { AskNow, AskLater, AlreadyAsking, Ended };
    enum class Next { Nothing, RunWaiting, AskEnd };

    // A command arrives: it runs now, waits, or is dropped.
    Arrival arrive();
    // What arrive() would answer now, changing nothing.
    Arrival nextArrival() const;
    // A request to end the program arrives.
    EndArrival requestEnd();
    // The running command has ended, or the end's question was answered "いいえ": what comes
    // next. With RunWaiting or AskEnd that one counts as running from now on.
    Next finish();
    // The end's question was answered "はい": nothing is waiting and nothing runs any more.
    void endConfirmed();

    bool isBusy() const { return m_state == State::Running || m_state == State::Asking; }
    bool hasWaiting() const { return m_waiting; }
    bool endRequested() const { return m_endRequested; }
    bool isAsking() const { return m_state == State::Asking; }
    bool isEnded() const { return m_state == State::Ended; }

private:
    enum class State { Idle, Running, Asking, Ended };

    State m_state = State::Idle;
    bool m_waiting = false;
    bool m_endRequested = false;
};

} // namespace fareboard
