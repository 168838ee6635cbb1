// Presses of the control panel's controls from outside it (the remote).
#include "operation/frmCtl.h"

#include "operation/EntryFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace fareboard {

namespace {

// The keypad's controls and their keys share their numbers.
static_assert(size_t(PanelControl::Key9) == 9 && size_t(PanelControl::RouteKey) == 10 &&
              size_t(PanelControl::SectionKey) == 11);

PanelPress pressOf(PanelCommandGate::Arrival arrival) {
    switch (arrival) {
    case PanelCommandGate::Arrival::RunNow:
        return PanelPress::Done;
    case PanelCommandGate::Arrival::Waits:
        return PanelPress::Waits;
    case PanelCommandGate::Arrival::Dropped:
        break;
    }
    return PanelPress::Dropped;
}

} // namespace

QAbstractButton* frmCtl::pressTarget(PanelControl control) const {
    QList<QAbstractButton*> candidates;
    const auto index = size_t(control);
    switch (control) {
    case PanelControl::Key0:
    case PanelControl::Key1:
    case PanelControl::Key2:
    case PanelControl::Key3:
    case PanelControl::Key4:
    case PanelControl::Key5:
    case PanelControl::Key6:
    case PanelControl::Key7:
    case PanelControl::Key8:
    case PanelControl::Key9:
    case PanelControl::RouteKey:
    case PanelControl::SectionKey:
        candidates = {m_ui.CommandButton1[index]};
        break;
    case PanelControl::Reset:
        candidates = {m_ui.Command1[0], m_ui.Command1[1]};
        break;
    case PanelControl::DataBack:
        candidates = {m_ui.Command2[0]};
        break;
    case PanelControl::DataForward:
        candidates = {m_ui.Command2[1]};
        break;
    case PanelControl::DisplayErase:
        candidates = {m_ui.Check1};
        break;
    case PanelControl::TapeBack:
        candidates = {m_ui.cmdTapeBack};
        break;
    case PanelControl::TapeNext:
        candidates = {m_ui.cmdTapeNext};
        break;
    case PanelControl::TapeStop:
        candidates = {m_ui.cmdTapeStop};
        break;
    case PanelControl::BacklightOff:
    case PanelControl::BacklightOn1:
    case PanelControl::BacklightOn2:
        candidates = {m_ui.Option4[index - size_t(PanelControl::BacklightOff)]};
        break;
    case PanelControl::TripRunKey:
        // A key without a control: see canPress and press.
        break;
    }
    // A modal window keeps every click from the panel.
    if (QApplication::activeModalWidget()) {
        return nullptr;
    }
    for (QAbstractButton* candidate : candidates) {
        if (candidate->isEnabled() && inFront(*candidate)) {
            return candidate;
        }
    }
    return nullptr;
}

// The run's key acts as its keyboard key does: on the panel unless the panel takes no input.
bool frmCtl::canPress(PanelControl control) const {
    if (control == PanelControl::TripRunKey) {
        return isEnabled() && !QApplication::activeModalWidget();
    }
    return pressTarget(control) != nullptr;
}

// What the click will meet is what the command gate would answer before it.
PanelPress frmCtl::press(PanelControl control) {
    if (!canPress(control)) {
        return PanelPress::Refused;
    }
    const PanelPress outcome = pressOf(m_gate.nextArrival());
    if (control == PanelControl::TripRunKey) {
        pressTripRunKey();
    } else {
        pressTarget(control)->click();
    }
    return outcome;
}

frmCtl::Readout frmCtl::readout() const {
    return {m_ui.Label2[0]->text(),
            m_ui.Label2[2]->text(),
            m_keypadTarget == KeypadTarget::Route,
            inFront(*m_ui.CommandButton1[0]),
            m_ui.Check1->isChecked(),
            m_ui.Check2->isChecked()};
}

} // namespace fareboard
