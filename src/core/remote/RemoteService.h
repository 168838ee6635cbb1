#pragma once

#include "core/remote/HttpRequestHead.h"
#include "core/remote/HttpResponse.h"
#include "core/remote/MirrorFrame.h"
#include "core/remote/RemoteRequestFate.h"
#include "core/remote/RemoteTransport.h"
#include "core/rules/PanelControl.h"

#include <QByteArray>
#include <QObject>

#include <deque>
#include <map>
#include <optional>

namespace fareboard {

class RemoteBoard;

// The remote's side of every connection: reads each request (readRequestHead), decides it
// (decideRequest), answers it, and keeps the streams of the board's pixels and of the state.
// A press goes to the board one at a time from the event loop, as a click would come: the
// presses that have arrived wait in a queue of kPressQueueLength, beyond which a press is
// refused with 429, so a flood of them cannot hold the program. Its answer comes when the
// board has taken it, with what became of it and the state after it.
class RemoteService : public QObject, public RemoteHandler {
    Q_OBJECT
public:
    static constexpr size_t kPressQueueLength = 8;
    // A stream that has this much not yet sent is behind: it gets nothing more until it has
    // sent it all, then the whole board (or state) afresh.
    static constexpr qint64 kStreamBacklogBytes = qint64(4) << 20;

    RemoteService(RemoteBoard& board, RemoteAccess access, QObject* parent = nullptr);
    ~RemoteService() override;

    // The transport the service answers through, once it listens (and so knows its port and
    // who may ask); the transport must go before the service.
    void setTransport(RemoteTransport* transport) { m_transport = transport; }
    void setAccess(RemoteAccess access) { m_access = std::move(access); }
    const RemoteAccess& access() const { return m_access; }

    // The board has been painted: the pixels of the part that changed.
    void boardChanged(const MirrorPatch& patch);
    // The state may have changed (the board or the panel painted): the streams of the state
    // get it when it did.
    void stateMayHaveChanged();
    // Whether any stream of the board's pixels is open, so that its changes must be taken.
    bool watchesBoard() const;
    int streamCount() const;

    // RemoteHandler.
    void opened(RemoteConnectionId connection) override;
    void received(RemoteConnectionId connection, QByteArrayView bytes) override;
    void streamOpened(RemoteConnectionId stream) override;
    void streamDrained(RemoteConnectionId stream) override;
    void closed(RemoteConnectionId connection) override;

signals:
    // A stream opened or closed.
    void streamsChanged(int count);

private:
    enum class Stage { Head, Body, Waiting, Draining, Upgrading, Streaming };
    struct Connection {
        Stage stage = Stage::Head;
        QByteArray buffer;     // received and not yet read
        bool answered = false; // an answer has been written: an upgrade can no longer be
        HttpRequestHead head;  // the request being read
        RemoteRoute route = RemoteRoute::Page;
        bool behind = false; // a stream that is skipping messages until it has caught up
    };
    struct Press {
        RemoteConnectionId connection;
        PanelControl control;
        QByteArray key;
    };

    Connection* find(RemoteConnectionId connection);
    void readRequests(RemoteConnectionId connection);
    void cutOffBeyondWaitingBound(RemoteConnectionId connection);
    // Serves a request whose body has come; false when the connection waits or is closed, true
    // when its next request may be read (a refused press too, which leaves it open).
    bool serve(RemoteConnectionId id, Connection& connection, const QByteArray& body);
    void queuePress(RemoteConnectionId id, Connection& connection, const QByteArray& body);
    void answer(RemoteConnectionId id, Connection& connection, const HttpResponse& response);
    void refuse(RemoteConnectionId id, Connection& connection, int status,
                const QByteArray& allow = {});
    void schedulePress();
    void pressNext();
    QByteArray stateJsonNow();
    void sendWhole(RemoteConnectionId stream, Connection& connection);
    void sendToStreams(RemoteRoute route, const QByteArray& message, bool binary);

    RemoteBoard& m_board;
    RemoteAccess m_access;
    RemoteTransport* m_transport = nullptr;
    std::map<RemoteConnectionId, Connection> m_connections;
    std::deque<Press> m_presses;
    bool m_pressScheduled = false;
    std::optional<QByteArray> m_stateJson; // the state as last read, until it may have changed
    QByteArray m_stateSent;                // the state last sent to the streams
};

} // namespace fareboard
