// Window placement: a window's frame put at a point once the window system has framed it.
#include "platform/WindowPlacement.h"

#include "core/rules/ScreenReach.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <optional>

namespace fareboard {

namespace {

// How long a shown window may stay without a frame before it is taken to have none.
constexpr int kFrameWaitMs = 5000;

// Watches a shown window until its frame is known, then puts the frame where it belongs.
class PendingFramePlacement : public QObject {
public:
    PendingFramePlacement(QWidget& window, QPoint frame)
        : QObject(&window), m_window(window), m_frame(frame) {
        window.installEventFilter(this);
        QTimer::singleShot(kFrameWaitMs, this, [this] { deleteLater(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_window &&
            (event->type() == QEvent::Paint || event->type() == QEvent::Move ||
             event->type() == QEvent::WindowActivate)) {
            settle();
        }
        return false;
    }

private:
    void settle() {
        if (m_settled || m_window.frameGeometry() == m_window.geometry()) {
            return;
        }
        m_settled = true;
        if (m_window.frameGeometry().topLeft() != m_frame) {
            m_window.move(m_frame);
        }
        deleteLater();
    }

    QWidget& m_window;
    QPoint m_frame;
    bool m_settled = false;
};

// Room for the title bar and border a window manager adds to a dialog not yet shown.
constexpr QSize kFrameAllowance{8, 32};

// A point between low and high, as close to wanted as that allows; none when there is no room.
std::optional<int> within(int wanted, int low, int high) {
    if (high < low) {
        return std::nullopt;
    }
    return std::clamp(wanted, low, high);
}

} // namespace

void placeBeside(QWidget& dialog, const QWidget& keptInView) {
    const QScreen* screen = keptInView.screen();
    if (!screen) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QRect avoid = keptInView.frameGeometry();
    const QSize size = dialog.size() + kFrameAllowance;
    const auto x = within(avoid.left(), area.left(), area.right() + 1 - size.width());
    const auto y = within(avoid.top(), area.top(), area.bottom() + 1 - size.height());
    const std::array<std::optional<QPoint>, 4> places{
        x ? std::optional(QPoint(*x, avoid.bottom() + 1)) : std::nullopt,
        y ? std::optional(QPoint(avoid.right() + 1, *y)) : std::nullopt,
        x ? std::optional(QPoint(*x, avoid.top() - size.height())) : std::nullopt,
        y ? std::optional(QPoint(avoid.left() - size.width(), *y)) : std::nullopt,
    };
    for (const std::optional<QPoint>& place : places) {
        if (place && area.contains(QRect(*place, size))) {
            dialog.move(*place);
            return;
        }
    }
}

void restoreFrameAt(QWidget& window, QPoint frame) {
    const QRect inside = window.geometry();
    const QRect outside = window.frameGeometry();
    const bool framed = outside != inside;
    const bool frameless = window.windowFlags().testFlag(Qt::FramelessWindowHint);
    // A window without a frame is caught by its face; a framed one by its title bar, reckoned
    // at the allowance for it until the window system has framed the window.
    const QSize size = framed || frameless ? outside.size() : inside.size() + kFrameAllowance;
    const QRect kept(frame, size);
    const int titleBar = framed ? inside.top() - outside.top() : kFrameAllowance.height();
    const QRect grip = frameless ? kept : QRect(frame, QSize(size.width(), titleBar));
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        screens.append(screen->availableGeometry());
    }
    placeFrameAt(window, reachableFrameCorner({.frame = kept, .grip = grip}, screens));
}

void placeFrameAt(QWidget& window, QPoint frame) {
    // A newer place replaces one still waiting for the frame.
    for (QObject* child : window.children()) {
        if (auto* pending = dynamic_cast<PendingFramePlacement*>(child)) {
            delete pending;
        }
    }
    window.move(frame);
    const bool frameKnown = window.frameGeometry() != window.geometry();
    if (window.isVisible() && !frameKnown && !(window.windowFlags() & Qt::FramelessWindowHint)) {
        new PendingFramePlacement(window, frame);
    }
}

} // namespace fareboard
