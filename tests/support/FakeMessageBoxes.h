// FakeMessageBoxes: message boxes answered as the test says.
#pragma once

#include "core/platform/MessageBoxes.h"

#include <QList>

#include <functional>

namespace fareboard::test {

// Records every message box and answers it as the test says, without waiting for a click.
class FakeMessageBoxes : public MessageBoxes {
public:
    struct Shown {
        QWidget* owner = nullptr;
        QString text;
        QString caption; // as passed: empty means the application title
        MessageIcon icon = MessageIcon::None;
        MessageButtons buttons = MessageButtons::Ok;
    };

    // The answer to Yes/No boxes (Yes by default); Ok boxes always answer Ok.
    void setYesNoAnswer(MessageAnswer answer) { m_yesNoAnswer = answer; }
    // Runs while a box is "open", before it answers.
    void setWhileShown(std::function<void(const Shown&)> callback) {
        m_whileShown = std::move(callback);
    }
    const QList<Shown>& shown() const { return m_shown; }
    QStringList texts() const;
    void clear() { m_shown.clear(); }

    MessageAnswer show(QWidget* owner, const QString& text, const QString& caption,
                       MessageIcon icon, MessageButtons buttons) override;

private:
    MessageAnswer m_yesNoAnswer = MessageAnswer::Yes;
    std::function<void(const Shown&)> m_whileShown;
    QList<Shown> m_shown;
};

} // namespace fareboard::test
