#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace fareboard {

// A connection to the remote, and later the WebSocket it may become: numbered from 1 in the
// order they came.
using RemoteConnectionId = uint64_t;

// How a connection's incoming bytes are taken.
enum class RemoteReading {
    Read,  // handed to the handler as they come; a request's head must end within
           // kHeadTimeoutMs of the connection's start or its last answer, or it is closed
    Pause, // left unread, with no time limit, while a press waits for its turn
    Drain, // read and dropped, the connection closed once the peer closes, after
           // kDrainBytes or after kDrainTimeoutMs: an answer written before a close is not
           // lost to a reset, as it would be if unread bytes were left behind
};

inline constexpr int kHeadTimeoutMs = 10000;
inline constexpr int kDrainTimeoutMs = 2000;
inline constexpr qint64 kDrainBytes = 65536;

// What the remote's server module does for the program: it listens, carries each
// connection's bytes both ways and the WebSocket messages of those that become streams. What
// to answer is decided by the handler (RemoteService); this side knows nothing of HTTP but the
// WebSocket handshake, which Qt WebSockets makes.
class RemoteTransport {
public:
    virtual ~RemoteTransport() = default;

    // The port listened at.
    virtual uint16_t port() const = 0;
    // The machine's own IPv4 addresses on its networks, loopback left out.
    virtual QStringList networkAddresses() const = 0;

    virtual void write(RemoteConnectionId connection, const QByteArray& bytes) = 0;
    virtual void setReading(RemoteConnectionId connection, RemoteReading reading) = 0;
    // Hands the connection to the WebSocket server with everything it has received; only a
    // connection whose first request is the upgrade, nothing written to it yet.
    virtual void upgrade(RemoteConnectionId connection) = 0;
    // Closes a connection or a stream, after what was written to it has gone.
    virtual void close(RemoteConnectionId connection) = 0;

    // A message to a stream that has opened, and how many bytes of what it was sent are not
    // yet gone.
    virtual void sendMessage(RemoteConnectionId stream, const QByteArray& message, bool binary) = 0;
    virtual qint64 unsentBytes(RemoteConnectionId stream) const = 0;
};

// What the transport tells the program.
class RemoteHandler {
public:
    virtual void opened(RemoteConnectionId connection) = 0;
    virtual void received(RemoteConnectionId connection, QByteArrayView bytes) = 0;
    // A connection whose upgrade made its handshake is now a stream that takes messages.
    virtual void streamOpened(RemoteConnectionId stream) = 0;
    // A stream has sent everything it was given.
    virtual void streamDrained(RemoteConnectionId stream) = 0;
    // A connection or stream is gone, closed by either side.
    virtual void closed(RemoteConnectionId connection) = 0;

protected:
    ~RemoteHandler() = default;
};

// Where the transport listens and how much it takes.
struct RemoteListening {
    QString address;                // "127.0.0.1", or "0.0.0.0" for every network of the machine
    uint16_t port = 0;              // 0: a free one
    int maxConnections = 32;        // beyond them a new connection is closed at once
    qint64 readBufferBytes = 16384; // what a connection's socket holds unread at most
};

// The module's one export: starts a transport, or says why it cannot.
struct RemoteModuleTable {
    std::unique_ptr<RemoteTransport> (*listen)(const RemoteListening& listening,
                                               RemoteHandler& handler, QString& error);
};
inline constexpr char kRemoteModuleEntry[] = "fareboard_remote_module";
using RemoteModuleEntry = const RemoteModuleTable*();

} // namespace fareboard
