/*
 * Carries the remote's connections from a TCP server to the handler and back, all on the event
 * loop. An accepted connection is a link, whose bytes go to the handler as its reading mode
 * allows; an upgrade moves it to a waiting table while the WebSocket server does the handshake,
 * and then to the streams under the same id. Calls look the id up first, so a late timer or queued
 * call for a connection that has gone does nothing. An upgrade has to come before the first write
 * or pause, while the request is still held in the socket.
 */
#include "remote/QtRemoteTransport.h"

#include <QNetworkInterface>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>

namespace fareboard {

namespace {

// A stream's viewer sends nothing the remote reads: a message from it is kept this short.
constexpr qint64 kMaxIncomingMessage = 1024;

} // namespace

QtRemoteTransport::QtRemoteTransport(RemoteHandler& handler, const RemoteListening& listening)
    : m_handler(handler), m_listening(listening),
      m_webSockets(QStringLiteral("fareboard"), QWebSocketServer::NonSecureMode) {
    m_webSockets.setMaxPendingConnections(listening.maxConnections);
    m_webSockets.setHandshakeTimeout(kHeadTimeoutMs);
    connect(&m_server, &QTcpServer::newConnection, this, &QtRemoteTransport::accept);
    connect(&m_webSockets, &QWebSocketServer::newConnection, this, &QtRemoteTransport::takeStream);
}

QtRemoteTransport::~QtRemoteTransport() {
    m_server.close();
    // Signals are cut before each abort, so that closing a socket here does not call back into an
    // object being destroyed.
    for (auto& [id, link] : m_links) {
        link.socket->disconnect(this);
        link.socket->abort();
        delete link.socket;
    }
    for (auto& [id, stream] : m_streams) {
        stream->disconnect(this);
        stream->abort();
    }
}

bool QtRemoteTransport::listen(QString& error) {
    if (!m_server.listen(QHostAddress(m_listening.address), m_listening.port)) {
        error = m_server.errorString();
        return false;
    }
    return true;
}

// Asked of the server rather than the settings: when the configured port is 0 the system picks
// one, and this is the one it picked.
uint16_t QtRemoteTransport::port() const {
    return m_server.serverPort();
}

QStringList QtRemoteTransport::networkAddresses() const {
    QStringList addresses;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        // Leaves the IPv4 addresses at which another device could reach this one: interfaces that
        // are down, idle or loopback are passed over.
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack)) {
            continue;
        }
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            const QHostAddress address = entry.ip();
            if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()) {
                addresses.append(address.toString());
            }
        }
    }
    return addresses;
}

int QtRemoteTransport::connectionCount() const {
    return int(m_links.size() + m_upgrading.size() + m_streams.size());
}

void QtRemoteTransport::accept() {
    // One signal can stand for several waiting connections, so the queue is emptied each time.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // Links, handshakes under way and streams share one limit. A connection above it is cut
        // before it gets an id, so the handler does not hear of it.
        if (connectionCount() >= m_listening.maxConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        const RemoteConnectionId id = m_nextId++;
        Link& link = m_links[id];
        link.socket = socket;
        socket->setParent(this);
        socket->setReadBufferSize(m_listening.readBufferBytes);
        // Inside a transaction the bytes read stay in the socket's buffer, so that a rollback can
        // offer the whole request again.
        socket->startTransaction();
        link.deadline = new QTimer(socket);
        link.deadline->setSingleShot(true);
        connect(link.deadline, &QTimer::timeout, this, [this, id] { timeOut(id); });
        // Arriving bytes do not restart this timer; a write or a change of reading mode does. A
        // head sent in small pieces therefore gets no extra time.
        link.deadline->start(kHeadTimeoutMs);
        connect(socket, &QTcpSocket::readyRead, this, [this, id] { readFrom(id); });
        // Later, never inside a call the handler is making.
        connect(
            socket, &QTcpSocket::disconnected, this, [this, id] { drop(id); },
            Qt::QueuedConnection);
        m_handler.opened(id);
        // Bytes that came before readyRead was connected would raise no signal of their own, so
        // they are fetched here.
        readFrom(id);
    }
}

void QtRemoteTransport::readFrom(RemoteConnectionId id) {
    const auto it = m_links.find(id);
    if (it == m_links.end()) {
        return;
    }
    Link& link = it->second;
    QTcpSocket* socket = link.socket;
    switch (link.reading) {
    case RemoteReading::Pause:
        return;
    case RemoteReading::Drain: {
        // Input is thrown away but counted over the whole drain, and a peer that sends more than
        // the limit is cut off.
        link.drained += socket->skip(socket->bytesAvailable());
        if (link.drained > kDrainBytes) {
            drop(id);
        }
        return;
    }
    case RemoteReading::Read:
        break;
    }
    const QByteArray bytes = socket->read(socket->bytesAvailable());
    if (!bytes.isEmpty()) {
        link.midRequest = true;
        m_handler.received(id, bytes);
    }
}

// Goes through the event loop because setReading can be called by the handler itself, which would
// otherwise be given new bytes in the middle of its own call.
void QtRemoteTransport::readLater(RemoteConnectionId id) {
    QMetaObject::invokeMethod(
        this, [this, id] { readFrom(id); }, Qt::QueuedConnection);
}

void QtRemoteTransport::stopHolding(Link& link) {
    if (link.holding) {
        link.holding = false;
        // Lets go of the bytes held so far. This happens once per connection, and from then on
        // upgrade() closes it instead.
        link.socket->commitTransaction();
    }
}

void QtRemoteTransport::write(RemoteConnectionId connection, const QByteArray& bytes) {
    const auto it = m_links.find(connection);
    if (it == m_links.end()) {
        return;
    }
    stopHolding(it->second);
    it->second.midRequest = false;
    it->second.socket->write(bytes);
    // A paused link has no deadline and a draining one keeps its own, so the wait for a next
    // request starts only while reading.
    if (it->second.reading == RemoteReading::Read) {
        it->second.deadline->start(kHeadTimeoutMs);
    }
}

void QtRemoteTransport::setReading(RemoteConnectionId connection, RemoteReading reading) {
    const auto it = m_links.find(connection);
    if (it == m_links.end()) {
        return;
    }
    Link& link = it->second;
    if (reading != RemoteReading::Read) {
        stopHolding(link);
    }
    const RemoteReading before = link.reading;
    link.reading = reading;
    switch (reading) {
    case RemoteReading::Pause:
        link.deadline->stop();
        break;
    case RemoteReading::Drain:
        link.deadline->start(kDrainTimeoutMs);
        readLater(connection);
        break;
    case RemoteReading::Read:
        // Asking for Read while already reading changes nothing, so repeated calls cannot stretch
        // the deadline.
        if (before != RemoteReading::Read) {
            link.deadline->start(kHeadTimeoutMs);
            readLater(connection);
        }
        break;
    }
}

void QtRemoteTransport::upgrade(RemoteConnectionId connection) {
    const auto it = m_links.find(connection);
    if (it == m_links.end() || !it->second.holding) {
        close(connection);
        return;
    }
    QTcpSocket* socket = it->second.socket;
    delete it->second.deadline;
    m_links.erase(it);
    // From here the WebSocket server owns the conversation: with the old slots still connected,
    // readFrom() and drop() would go on being called for this socket.
    socket->disconnect(this);
    // Puts the request already read back in front, since the WebSocket server has to parse the
    // same head again.
    socket->rollbackTransaction();
    const Peer peer{socket->peerAddress().toString(), socket->peerPort()};
    // The finished QWebSocket is a different object from this socket, so the peer's address and
    // port are what takeStream() uses to find the id again.
    m_upgrading[peer] = connection;
    // A handshake that fails ends with the socket: the connection is gone.
    connect(socket, &QObject::destroyed, this, [this, peer, connection] {
        const auto waiting = m_upgrading.find(peer);
        // After a successful handshake the entry is gone and nothing is reported. The id is
        // compared as well, because a later connection may have come from the same address and
        // port.
        if (waiting != m_upgrading.end() && waiting->second == connection) {
            m_upgrading.erase(waiting);
            m_handler.closed(connection);
        }
    });
    // The WebSocket server reads the handshake, which is there to read already, from the event
    // loop.
    m_webSockets.handleConnection(socket);
}

void QtRemoteTransport::takeStream() {
    while (m_webSockets.hasPendingConnections()) {
        std::unique_ptr<QWebSocket> socket(m_webSockets.nextPendingConnection());
        const auto waiting =
            m_upgrading.find(Peer{socket->peerAddress().toString(), socket->peerPort()});
        // With no upgrade waiting for this peer there is no id to give the stream, so it is cut;
        // the unique_ptr deletes it.
        if (waiting == m_upgrading.end()) {
            socket->abort();
            continue;
        }
        const RemoteConnectionId id = waiting->second;
        m_upgrading.erase(waiting);
        socket->setMaxAllowedIncomingFrameSize(kMaxIncomingMessage);
        socket->setMaxAllowedIncomingMessageSize(kMaxIncomingMessage);
        QWebSocket* stream = socket.get();
        connect(
            stream, &QWebSocket::disconnected, this, [this, id] { dropStream(id); },
            Qt::QueuedConnection);
        connect(stream, &QWebSocket::bytesWritten, this, [this, id, stream] {
            // bytesWritten comes for partial writes too; the handler hears only when nothing is
            // left to send.
            if (stream->bytesToWrite() == 0) {
                m_handler.streamDrained(id);
            }
        });
        // Stored before the handler is told, so that it can already send on the stream from inside
        // streamOpened().
        m_streams[id] = std::move(socket);
        m_handler.streamOpened(id);
    }
}

void QtRemoteTransport::close(RemoteConnectionId connection) {
    if (const auto link = m_links.find(connection); link != m_links.end()) {
        // What still arrives is discarded from now on, while disconnectFromHost() first sends the
        // answer already written. The link stays in the table until the socket reports its end.
        link->second.reading = RemoteReading::Drain;
        link->second.socket->disconnectFromHost();
        return;
    }
    if (const auto stream = m_streams.find(connection); stream != m_streams.end()) {
        stream->second->close();
    }
}

// A connection kept open with nothing asked is closed in order; one in the middle of a head,
// or draining, is cut off.
void QtRemoteTransport::timeOut(RemoteConnectionId id) {
    const auto it = m_links.find(id);
    if (it == m_links.end()) {
        return;
    }
    if (it->second.reading == RemoteReading::Read && it->second.socket->bytesAvailable() == 0 &&
        !it->second.midRequest) {
        it->second.socket->disconnectFromHost();
        return;
    }
    drop(id);
}

void QtRemoteTransport::drop(RemoteConnectionId id) {
    const auto it = m_links.find(id);
    if (it == m_links.end()) {
        return;
    }
    QTcpSocket* socket = it->second.socket;
    // Erased before the handler is told, so a second drop() finds nothing and closed() is reported
    // once. The socket is deleted later because this can run inside one of its own signals.
    m_links.erase(it);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    m_handler.closed(id);
}

void QtRemoteTransport::dropStream(RemoteConnectionId id) {
    const auto it = m_streams.find(id);
    if (it == m_streams.end()) {
        return;
    }
    std::unique_ptr<QWebSocket> stream = std::move(it->second);
    m_streams.erase(it);
    stream->disconnect(this);
    // Ownership is released to a deferred delete; letting the unique_ptr go out of scope would
    // destroy the socket at once.
    stream.release()->deleteLater();
    m_handler.closed(id);
}

void QtRemoteTransport::sendMessage(RemoteConnectionId stream, const QByteArray& message,
                                    bool binary) {
    const auto it = m_streams.find(stream);
    if (it == m_streams.end()) {
        return;
    }
    if (binary) {
        it->second->sendBinaryMessage(message);
    } else {
        it->second->sendTextMessage(QString::fromUtf8(message));
    }
}

qint64 QtRemoteTransport::unsentBytes(RemoteConnectionId stream) const {
    const auto it = m_streams.find(stream);
    // An unknown stream reads as 0, the same as one with nothing waiting.
    return it == m_streams.end() ? 0 : it->second->bytesToWrite();
}

} // namespace fareboard
