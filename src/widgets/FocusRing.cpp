// FocusRing: the ring drawn around the control with the keyboard.
#include "widgets/FocusRing.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace fareboard {

namespace {
// Half the ring lies on the control's edge, half just outside it, so it neither hides the
// caption nor reaches far onto a neighbour.
constexpr int kRingWidth = 2;
constexpr int kOutside = kRingWidth / 2;
} // namespace

FocusRing::FocusRing(QWidget& window, const QColor& colour) : QWidget(&window), m_colour(colour) {
    setObjectName(QStringLiteral("FocusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* focused) { follow(focused); });
}

void FocusRing::follow(QWidget* focused) {
    if (m_target) {
        m_target->removeEventFilter(this);
    }
    QWidget* window = parentWidget();
    m_target = focused && focused != window && window->isAncestorOf(focused) ? focused : nullptr;
    if (!m_target) {
        hide();
        return;
    }
    m_target->installEventFilter(this);
    place();
}

// The ring follows its control when it moves, is resized or hidden.
bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            place();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::place() {
    if (!m_target || !m_target->isVisibleTo(parentWidget())) {
        hide();
        return;
    }
    const QRect control(m_target->mapTo(parentWidget(), QPoint(0, 0)), m_target->size());
    setGeometry(control.adjusted(-kOutside, -kOutside, kOutside, kOutside));
    // Only the ring itself is drawn: what lies inside shows through untouched.
    setMask(QRegion(rect()) -
            QRegion(rect().adjusted(kRingWidth, kRingWidth, -kRingWidth, -kRingWidth)));
    raise();
    show();
}

void FocusRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_colour);
}

} // namespace fareboard
