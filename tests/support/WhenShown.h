// WhenShown: a modal dialog answered as a user would.
#pragma once

#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace fareboard::test {

// What WhenShown does for every kind of dialog.
class ModalPoll {
public:
    ModalPoll(const ModalPoll&) = delete;
    ModalPoll& operator=(const ModalPoll&) = delete;

    // Whether the dialog came and was acted on.
    bool answered() const { return m_answered; }

protected:
    ModalPoll(const QMetaObject& kind, std::function<void(QWidget&)> act);

private:
    void poll();
    void giveUp();

    const QMetaObject& m_kind;
    std::function<void(QWidget&)> m_act;
    QTimer m_timer;
    QDeadlineTimer m_deadline;
    bool m_answered = false;
};

// Answers a modal dialog as a user would, while the code under test waits in its modal loop:
// polls until the active modal widget is a Dialog, runs act on it once, then stops. A dialog
// that act leaves open is closed unconfirmed; a dialog of another kind, or none, within ten
// seconds fails the test and is closed too, so a test never hangs on a dialog. Polling ends
// with the object: keep it while the dialog may open.
template <class Dialog> class WhenShown : public ModalPoll {
public:
    explicit WhenShown(std::function<void(Dialog&)> act)
        : ModalPoll(Dialog::staticMetaObject, [act = std::move(act)](QWidget& shown) {
              act(*qobject_cast<Dialog*>(&shown));
          }) {}
};

} // namespace fareboard::test
