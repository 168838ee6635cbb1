// WrapRadioButton: the indicator beside a caption wrapped to the width.
#include "widgets/WrapRadioButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace fareboard {

namespace {
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
} // namespace

WrapRadioButton::WrapRadioButton(const QString& text, QWidget* parent)
    : QRadioButton(text, parent) {
    // A wrapped caption gets taller as the button gets narrower, so the policy marks the height as
    // depending on the width.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Measuring and painting both take the indent from here, so the lines counted are the lines drawn.
// A 16 px indicator with 6 px spacing gives 24.
int WrapRadioButton::indicatorSpace() const {
    return style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this) +
           style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, this) + 2;
}

int WrapRadioButton::heightForWidth(int width) const {
    // At least 1 px is left for text when the button is narrower than its indicator; the huge
    // height keeps the bounds from limiting the wrapped text.
    const QRect bounds(0, 0, qMax(1, width - indicatorSpace()), 100000);
    return fontMetrics().boundingRect(bounds, kTextFlags, text()).height() + 2;
}

QSize WrapRadioButton::sizeHint() const {
    const int width = 400;
    return {width, heightForWidth(width)};
}

QSize WrapRadioButton::minimumSizeHint() const {
    return {indicatorSpace() + 4 * fontMetrics().height(), fontMetrics().height() + 2};
}

// The indicator at the top, beside the first line; the caption wrapped to the width.
void WrapRadioButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Without its text the style draws the indicator alone, and the one-line rectangle keeps it
    // beside the first line instead of halfway down the caption.
    option.text.clear();
    option.rect.setHeight(fontMetrics().height() + 2);
    painter.drawControl(QStyle::CE_RadioButton, option);
    const QRect textRect = rect().adjusted(indicatorSpace(), 1, 0, 0);
    painter.drawItemText(textRect, kTextFlags, palette(), isEnabled(), text(),
                         QPalette::WindowText);
}

} // namespace fareboard
