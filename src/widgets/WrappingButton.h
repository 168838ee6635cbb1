// WrappingButton: a push button whose caption breaks onto further lines.
#pragma once

#include <QColor>
#include <QPushButton>

namespace fareboard {

// A push button whose caption breaks onto further lines when it is wider than the button, as
// the classic panel's buttons do; text() stays the caption as given. A checkable one can be
// given the face and text of its checked state, drawn sunken, so that a pressed toggle reads
// at a glance as a lit key does.
class WrappingButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

    void setCheckedColours(const QColor& face, const QColor& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_checkedFace;
    QColor m_checkedText;
};

} // namespace fareboard
