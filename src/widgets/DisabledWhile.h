// DisabledWhile: a window disabled for a scope.
#pragma once

#include <QPointer>
#include <QWidget>

namespace fareboard {

// Disables a window for a scope, as while a modal dialog is open over it, and enables it again
// when the scope ends, however it ends.
class DisabledWhile {
public:
    explicit DisabledWhile(QWidget* window) : m_window(window) {
        if (m_window) {
            m_window->setEnabled(false);
        }
    }
    ~DisabledWhile() {
        if (m_window) {
            m_window->setEnabled(true);
        }
    }
    DisabledWhile(const DisabledWhile&) = delete;
    DisabledWhile& operator=(const DisabledWhile&) = delete;

private:
    QPointer<QWidget> m_window;
};

} // namespace fareboard
