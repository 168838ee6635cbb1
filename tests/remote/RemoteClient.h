#pragma once

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QUrl>

#include <optional>

namespace fareboard::test {

// An answer of the remote as a client reads it off the socket.
struct HttpAnswer {
    int status = 0;
    QByteArray head;
    QByteArray body;

    QJsonObject json() const;
};

// Sends the bytes to the remote on this computer's port and reads the answer: its head and a
// body of its length; none when nothing came. The remote runs in the same thread: the event
// loop runs meanwhile.
std::optional<HttpAnswer> exchange(uint16_t port, const QByteArray& request, int timeoutMs = 5000);

// A request for a path of the remote's address and token: GET, or POST with a body.
QByteArray requestFor(const QUrl& page, const QByteArray& path, const QByteArray& body = {});

// The messages of one of the remote's streams, as a WebSocket client receives them.
class StreamClient {
public:
    explicit StreamClient(const QUrl& url);
    ~StreamClient();
    // Waits until `count` messages have come.
    bool waitFor(qsizetype count, int timeoutMs = 5000);
    const QList<QByteArray>& messages() const { return m_messages; }
    // The board the frames so far draw.
    QImage board() const;

private:
    struct Socket;
    std::unique_ptr<Socket> m_socket;
    QList<QByteArray> m_messages;
};

} // namespace fareboard::test
