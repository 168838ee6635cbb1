// MessageBoxes: modal message boxes as a service, and the program's title.
#pragma once

#include <QString>

class QWidget;

namespace fareboard {

// The title of the program; a message box opened without a caption of its own shows it.
inline QString applicationTitle() {
    return QStringLiteral("バステラVer4");
}

enum class MessageIcon { None, Error, Question, Warning, Information };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

// Modal message boxes, as a service: the program shows real ones, tests record them and give
// the answer a user would.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows text under caption (the application title when caption is empty) and returns the
    // button pressed. A box closed without a button answers Ok, or No for Yes/No.
    virtual MessageAnswer show(QWidget* owner, const QString& text, const QString& caption,
                               MessageIcon icon, MessageButtons buttons) = 0;
};

} // namespace fareboard
