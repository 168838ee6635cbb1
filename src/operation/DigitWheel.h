// DigitWheel: a list of the digits one row tall, turned like a wheel.
#pragma once

#include <QListWidget>

namespace fareboard {

// A list of the digits "0" … "9" one row tall, turned like a wheel: the mouse wheel and the
// scroll arrows move one digit a notch, a click selects the digit shown. Nothing is selected
// until the first click.
class DigitWheel : public QListWidget {
    Q_OBJECT
public:
    explicit DigitWheel(QWidget* parent = nullptr);

    // The selected digit, or "" when none is.
    QString selectedDigit() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void fitRowsToView();
};

} // namespace fareboard
