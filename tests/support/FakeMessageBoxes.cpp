// FakeMessageBoxes: message boxes recorded and answered.
#include "support/FakeMessageBoxes.h"

#include <QStringList>

namespace fareboard::test {

QStringList FakeMessageBoxes::texts() const {
    QStringList result;
    for (const Shown& box : m_shown) {
        result.append(box.text);
    }
    return result;
}

MessageAnswer FakeMessageBoxes::show(QWidget* owner, const QString& text, const QString& caption,
                                     MessageIcon icon, MessageButtons buttons) {
    // A local copy, so the callback's reference stays valid even if it clears the list or shows
    // another box.
    const Shown box{owner, text, caption, icon, buttons};
    m_shown.append(box);
    if (m_whileShown) {
        m_whileShown(box);
    }
    // The answer is read after the callback, which may therefore still set it for this very box.
    return buttons == MessageButtons::YesNo ? m_yesNoAnswer : MessageAnswer::Ok;
}

} // namespace fareboard::test
