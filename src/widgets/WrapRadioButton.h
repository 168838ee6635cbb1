// WrapRadioButton: an option button whose long caption wraps.
#pragma once

#include <QRadioButton>

namespace fareboard {

// An option button whose long caption wraps over several lines beside its indicator; the
// whole caption area takes the click.
class WrapRadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit WrapRadioButton(const QString& text, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    int indicatorSpace() const;
};

} // namespace fareboard
