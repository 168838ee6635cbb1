/*
 * Plays the remote's client over the loopback address: HTTP exchanges on a raw socket, and
 * WebSocket streams whose messages are kept in arrival order. requestFor builds bytes that
 * exchange can send and read the answer to; StreamClient replays its kept frames into one picture.
 * Waiting for answers and messages runs the event loop, because the server may live in this same
 * thread.
 */
#include "RemoteClient.h"

#include "core/remote/MirrorFrame.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>

namespace fareboard::test {

QJsonObject HttpAnswer::json() const {
    return QJsonDocument::fromJson(body).object();
}

std::optional<HttpAnswer> exchange(uint16_t port, const QByteArray& request, int timeoutMs) {
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(timeoutMs)) {
        return std::nullopt;
    }
    socket.write(request);
    QByteArray received;
    HttpAnswer answer;
    const QDeadlineTimer deadline(timeoutMs);
    qsizetype headEnd = -1;
    qsizetype length = -1;
    // A blocking read would starve a server in this thread, so each pass runs the event loop for 5
    // ms and then takes what has come.
    while (!deadline.hasExpired()) {
        QTest::qWait(5);
        received += socket.readAll();
        if (headEnd < 0 && (headEnd = received.indexOf("\r\n\r\n")) >= 0) {
            answer.head = received.left(headEnd);
            // In "HTTP/1.1 403 ..." the version fills indexes 0 to 7 and a space index 8, so the
            // code starts at 9.
            answer.status = answer.head.mid(9, 3).toInt();
            const qsizetype at = answer.head.indexOf("Content-Length: ");
            // Without the header the body counts as empty, and the answer is complete at the end
            // of its head.
            length = at < 0 ? 0 : answer.head.mid(at + 16).split('\r').front().toLongLong();
        }
        if (headEnd >= 0 && received.size() >= headEnd + 4 + length) {
            answer.body = received.mid(headEnd + 4, length);
            return answer;
        }
        // A connection lost with the answer still incomplete ends the wait before the deadline.
        if (socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0) {
            break;
        }
    }
    return std::nullopt;
}

QByteArray requestFor(const QUrl& page, const QByteArray& path, const QByteArray& body) {
    QByteArray request = (body.isEmpty() ? "GET " : "POST ") + path + '?' +
                         page.query(QUrl::FullyEncoded).toLatin1() +
                         " HTTP/1.1\r\nHost: " + page.host().toLatin1() + ':' +
                         QByteArray::number(page.port()) + "\r\n";
    if (!body.isEmpty()) {
        request += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    }
    return request + "\r\n" + body;
}

struct StreamClient::Socket {
    QWebSocket socket;
};

StreamClient::StreamClient(const QUrl& url) : m_socket(std::make_unique<Socket>()) {
    QObject::connect(&m_socket->socket, &QWebSocket::binaryMessageReceived,
                     [this](const QByteArray& message) { m_messages.append(message); });
    QObject::connect(&m_socket->socket, &QWebSocket::textMessageReceived,
                     [this](const QString& message) { m_messages.append(message.toUtf8()); });
    QUrl streamUrl = url;
    streamUrl.setScheme(QStringLiteral("ws"));
    m_socket->socket.open(streamUrl);
}

StreamClient::~StreamClient() {
    m_socket->socket.abort();
}

bool StreamClient::waitFor(qsizetype count, int timeoutMs) {
    return QTest::qWaitFor([&] { return m_messages.size() >= count; }, timeoutMs);
}

QImage StreamClient::board() const {
    QImage board;
    // Order matters: a later patch covers the earlier ones. Messages that do not decode as frames
    // are passed over.
    for (const QByteArray& message : m_messages) {
        if (const std::optional<MirrorPatch> patch = decodeMirrorFrame(message)) {
            applyMirrorPatch(board, *patch);
        }
    }
    return board;
}

} // namespace fareboard::test
