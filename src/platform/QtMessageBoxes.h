// QtMessageBoxes: the program's message boxes.
#pragma once

#include "core/platform/MessageBoxes.h"

namespace fareboard {

// Message boxes as QMessageBox dialogs over the owner's window.
class QtMessageBoxes : public MessageBoxes {
public:
    MessageAnswer show(QWidget* owner, const QString& text, const QString& caption,
                       MessageIcon icon, MessageButtons buttons) override;
};

} // namespace fareboard
