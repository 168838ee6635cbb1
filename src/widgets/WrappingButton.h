#pragma once

#include <QPushButton>

namespace fareboard {

// A push button whose caption breaks onto further lines when it is wider than the button, as
// the classic panel's buttons do; text() stays the caption as given.
class WrappingButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace fareboard
