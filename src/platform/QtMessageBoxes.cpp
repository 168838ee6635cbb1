// QtMessageBoxes: message boxes shown as QMessageBox dialogs.
#include "platform/QtMessageBoxes.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace fareboard {

namespace {

// Any value that matches no case leaves the switch and gets no icon, just as None does.
QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MessageAnswer QtMessageBoxes::show(QWidget* owner, const QString& text, const QString& caption,
                                   MessageIcon icon, MessageButtons buttons) {
    // An empty caption falls back to the application title. The parent is the owner's top-level
    // window, or none when the owner is null. The box starts without buttons, since each branch
    // below sets its own.
    QMessageBox box(qtIcon(icon), caption.isEmpty() ? applicationTitle() : caption, text,
                    QMessageBox::NoButton, owner ? owner->window() : nullptr);
    if (buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // button() finds only buttons already in the box, so the standard buttons are set before
        // their labels are replaced.
        box.button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
        box.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
        box.setEscapeButton(QMessageBox::No);
        // Escape counts as No, and every result other than Yes is answered as No.
        return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return MessageAnswer::Ok;
}

} // namespace fareboard
