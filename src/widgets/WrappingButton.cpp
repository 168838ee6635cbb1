// WrappingButton: a caption broken into lines to the button's width.
#include "widgets/WrappingButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace fareboard {

// An invalid face switches both colours off, since paintEvent tests only the face.
void WrappingButton::setCheckedColours(const QColor& face, const QColor& text) {
    m_checkedFace = face;
    m_checkedText = text;
    update();
}

void WrappingButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (isChecked() && m_checkedFace.isValid()) {
        // Changes this painting's copy of the palette, in all its colour groups, so a disabled
        // checked button shows these colours too.
        option.palette.setColor(QPalette::Button, m_checkedFace);
        option.palette.setColor(QPalette::ButtonText, m_checkedText);
        option.state |= QStyle::State_Sunken;
    }
    // The caption is taken out before the style draws the button, which would otherwise paint it a
    // second time, unwrapped, under the lines drawn below.
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Normal : QPalette::Disabled;
    painter.setPen(option.palette.color(group, QPalette::ButtonText));
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, caption);
}

} // namespace fareboard
