#pragma once

#include "core/remote/RemoteTransport.h"

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QWebSocketServer>

#include <map>
#include <memory>
#include <utility>

class QTcpSocket;
class QTimer;
class QWebSocket;

namespace fareboard {

// The remote's transport on Qt Network and Qt WebSockets, in the remote's module: a TCP server
// whose connections hand their bytes to the handler, and a WebSocket server, which listens at
// nothing of its own, for the connections the handler upgrades.
class QtRemoteTransport final : public QObject, public RemoteTransport {
public:
    QtRemoteTransport(RemoteHandler& handler, const RemoteListening& listening);
    ~QtRemoteTransport() override;

    bool listen(QString& error);

    uint16_t port() const override;
    QStringList networkAddresses() const override;
    void write(RemoteConnectionId connection, const QByteArray& bytes) override;
    void setReading(RemoteConnectionId connection, RemoteReading reading) override;
    void upgrade(RemoteConnectionId connection) override;
    void close(RemoteConnectionId connection) override;
    void sendMessage(RemoteConnectionId stream, const QByteArray& message, bool binary) override;
    qint64 unsentBytes(RemoteConnectionId stream) const override;

private:
    struct Link {
        QTcpSocket* socket = nullptr;
        QTimer* deadline = nullptr;
        RemoteReading reading = RemoteReading::Read;
        // Until the first request has been answered, what the connection received stays in
        // the socket, for an upgrade to hand to the WebSocket server.
        bool holding = true;
        qint64 drained = 0;
        bool midRequest = false; // bytes were handed on since the last answer
    };
    using Peer = std::pair<QString, quint16>;

    int connectionCount() const;
    void accept();
    void takeStream();
    void readFrom(RemoteConnectionId id);
    void readLater(RemoteConnectionId id);
    void stopHolding(Link& link);
    void timeOut(RemoteConnectionId id);
    void drop(RemoteConnectionId id);
    void dropStream(RemoteConnectionId id);

    RemoteHandler& m_handler;
    RemoteListening m_listening;
    QTcpServer m_server;
    QWebSocketServer m_webSockets;
    std::map<RemoteConnectionId, Link> m_links;
    std::map<Peer, RemoteConnectionId> m_upgrading;
    std::map<RemoteConnectionId, std::unique_ptr<QWebSocket>> m_streams;
    RemoteConnectionId m_nextId = 1;
};

} // namespace fareboard
