/*
 * Turns paint events of two widget trees into notices for the remote service. The event filter
 * gathers repainted board areas and queues a single send, which runs from the event loop after the
 * current paints. That send grabs the gathered area if the service watches the board, then reports
 * a possible state change.
 */
#include "remote/BoardMirrorWatch.h"

#include "core/remote/RemoteService.h"
#include "remote/BoardRemote.h"

#include <QChildEvent>
#include <QPaintEvent>
#include <QWidget>

#include <utility>

namespace fareboard {

BoardMirrorWatch::BoardMirrorWatch(QWidget& board, QWidget& panel, RemoteService& service)
    : m_board(&board), m_panel(&panel), m_service(service) {
    watch(board);
    watch(panel);
}

// A window destroyed earlier has left its QPointer null and is skipped.
BoardMirrorWatch::~BoardMirrorWatch() {
    for (QWidget* window : {m_board.data(), m_panel.data()}) {
        if (!window) {
            continue;
        }
        window->removeEventFilter(this);
        for (QWidget* child : window->findChildren<QWidget*>()) {
            child->removeEventFilter(this);
        }
    }
}

// Covers the descendants at every depth; Qt keeps a single entry for a filter installed twice, so
// watching a widget again is harmless.
void BoardMirrorWatch::watch(QWidget& widget) {
    widget.installEventFilter(this);
    for (QWidget* child : widget.findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
}

bool BoardMirrorWatch::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Paint: {
        if (m_grabbing) {
            break;
        }
        auto* widget = static_cast<QWidget*>(watched);
        if (m_board && (widget == m_board || m_board->isAncestorOf(widget))) {
            const QRect area = static_cast<QPaintEvent*>(event)->rect();
            // For a child at (40, 20) in the board, a repaint at (5, 5) is recorded at (45, 25).
            m_changed += QRect(widget->mapTo(m_board, area.topLeft()), area.size());
        }
        m_stateChanged = true;
        if (!m_sending) {
            m_sending = true;
            QMetaObject::invokeMethod(this, &BoardMirrorWatch::sendChanges, Qt::QueuedConnection);
        }
        break;
    }
    case QEvent::ChildAdded:
        // Widgets added later are watched too, along with the children they already have.
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) {
            watch(*child);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void BoardMirrorWatch::sendChanges() {
    // Cleared first, so that a paint arriving from here on can queue the next send.
    m_sending = false;
    // One rectangle covers all the changes: 10x10 repaints at (0, 0) and (90, 90) become one
    // 100x100 patch.
    const QRect changed = m_changed.boundingRect();
    m_changed = QRegion();
    if (m_board && !changed.isEmpty() && m_service.watchesBoard()) {
        m_grabbing = true;
        const MirrorPatch patch = boardPatch(*m_board, changed);
        m_grabbing = false;
        m_service.boardChanged(patch);
    }
    if (std::exchange(m_stateChanged, false)) {
        m_service.stateMayHaveChanged();
    }
}

} // namespace fareboard
