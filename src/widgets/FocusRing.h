// FocusRing: a ring that shows which control of a window has the keyboard.
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace fareboard {

// A ring around whichever control of a window has the keyboard, so that it shows where keys
// go whatever the control's own face and colours (custom-painted and masked controls draw no
// focus mark of their own). It lies over the controls, lets the mouse through, and is hidden
// while no control of the window has the keyboard.
class FocusRing : public QWidget {
public:
    FocusRing(QWidget& window, const QColor& colour);

    // The control ringed, or none.
    QWidget* target() const { return m_target; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QWidget* focused);
    void place();

    QColor m_colour;
    QPointer<QWidget> m_target;
};

} // namespace fareboard
