/*
 * Draws a push button in two steps, first the style's frame without a caption and then the caption
 * itself, wrapped and centred inside the frame. The size hints are measured from the same text and
 * font.
 */
#include "options/WrapPushButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace fareboard {

namespace {
constexpr int kPadding = 3;
constexpr int kTextFlags = Qt::AlignCenter | Qt::TextWordWrap;
} // namespace

WrapPushButton::WrapPushButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

QSize WrapPushButton::sizeHint() const {
    const QSize single = fontMetrics().size(0, text());
    // The unwrapped caption plus 12 pixels each way; painting insets it by 3 a side, so 6 stay
    // spare.
    return {single.width() + 4 * kPadding, single.height() + 4 * kPadding};
}

QSize WrapPushButton::minimumSizeHint() const {
    return {4 * kPadding + fontMetrics().height(), 4 * kPadding + fontMetrics().height()};
}

void WrapPushButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Left in, the caption would be drawn twice, once unwrapped by the style.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    QRect textRect = rect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
    if (isDown() || isChecked()) {
        textRect.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                           style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }
    painter.drawItemText(textRect, kTextFlags, palette(), isEnabled(), text(),
                         QPalette::ButtonText);
}

} // namespace fareboard
