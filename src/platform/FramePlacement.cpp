#include "platform/FramePlacement.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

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

} // namespace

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
