// PanelCommandGate: the control panel's commands admitted, held or dropped, and its end.
#include "core/rules/PanelCommandGate.h"

namespace fareboard {

PanelCommandGate::Arrival PanelCommandGate::arrive() {
    const Arrival arrival = nextArrival();
    switch (arrival) {
    case Arrival::RunNow:
        m_state = State::Running;
        break;
    case Arrival::Waits:
        // The gate records only that a command waits, not which one: the caller has to keep it
        // until finish() returns RunWaiting.
        m_waiting = true;
        break;
    case Arrival::Dropped:
        break;
    }
    return arrival;
}

PanelCommandGate::Arrival PanelCommandGate::nextArrival() const {
    switch (m_state) {
    case State::Ended:
        return Arrival::Dropped;
    case State::Idle:
        return Arrival::RunNow;
    case State::Running:
    case State::Asking:
        break;
    }
    // Running and Asking hold commands back alike, and the one waiting place is shared between
    // them.
    return m_waiting ? Arrival::Dropped : Arrival::Waits;
}

PanelCommandGate::EndArrival PanelCommandGate::requestEnd() {
    switch (m_state) {
    case State::Ended:
        return EndArrival::Ended;
    case State::Asking:
        return EndArrival::AlreadyAsking;
    case State::Running:
        // Repeated requests during one command set the same flag, so the question is asked once.
        m_endRequested = true;
        return EndArrival::AskLater;
    case State::Idle:
        break;
    }
    m_state = State::Asking;
    return EndArrival::AskNow;
}

PanelCommandGate::Next PanelCommandGate::finish() {
    // With nothing running there is nothing to finish, and a gate that has ended must not fall
    // back to Idle.
    if (m_state == State::Ended || m_state == State::Idle) {
        return Next::Nothing;
    }
    // Checked before m_waiting, which is left as it is: if the question is answered "いいえ", the
    // next finish() finds the command still waiting and returns RunWaiting.
    if (m_endRequested) {
        m_endRequested = false;
        m_state = State::Asking;
        return Next::AskEnd;
    }
    if (m_waiting) {
        m_waiting = false;
        m_state = State::Running;
        return Next::RunWaiting;
    }
    m_state = State::Idle;
    return Next::Nothing;
}

void PanelCommandGate::endConfirmed() {
    m_state = State::Ended;
    m_waiting = false;
    m_endRequested = false;
}

} // namespace fareboard
