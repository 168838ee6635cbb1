#pragma once

#include <QObject>
#include <QPointer>
#include <QRegion>

class QWidget;

namespace fareboard {

class RemoteService;

// Watches the board and the panel paint while the remote runs. What the board repainted goes
// to the service's streams as a patch of its pixels, taken once the paint is over; any paint of
// either window may have changed the state the phone shows, which the service then reads
// again. A board nobody watches is not grabbed.
class BoardMirrorWatch : public QObject {
public:
    BoardMirrorWatch(QWidget& board, QWidget& panel, RemoteService& service);
    ~BoardMirrorWatch() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget& widget);
    void sendChanges();

    QPointer<QWidget> m_board;
    QPointer<QWidget> m_panel;
    RemoteService& m_service;
    QRegion m_changed; // in the board's own coordinates
    bool m_stateChanged = false;
    bool m_sending = false;  // a send is coming from the event loop
    bool m_grabbing = false; // the grab's own paints are not changes
};

} // namespace fareboard
