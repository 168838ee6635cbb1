#pragma once

#include <QPushButton>

namespace fareboard {

// A push button whose caption breaks over as many centred lines as its width needs, as the
// page buttons' captions do at their ideographic spaces.
class WrapPushButton : public QPushButton {
    Q_OBJECT
public:
    explicit WrapPushButton(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace fareboard
