/*
 * Drives each connection through its stages, from raw bytes to answers or an open stream. Bytes
 * gather in the connection's buffer until a head and its body are whole; then the request is
 * answered at once, queued as a press, or handed to the transport for an upgrade. Presses from all
 * connections share one queue, emptied through the event loop, and their answers lead back to the
 * buffer for requests that waited behind them. A cached state text is dropped wherever the board
 * may have changed. The transport must be set before the first connection is reported, since it is
 * used without a check.
 */
#include "core/remote/RemoteService.h"

#include "core/remote/RemoteBoard.h"
#include "core/remote/RemoteKeys.h"
#include "core/remote/RemoteState.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <algorithm>

namespace fareboard {

namespace {

// Room for one head and one body of the largest size behind a press that waits.
constexpr qsizetype kMaxWaitingBytes = kMaxHeadBytes + kMaxBodyBytes;

// The remote's own pages, compiled into the program: nothing else is ever served.
QByteArray pageBytes(RemoteRoute route) {
    QFile page(route == RemoteRoute::MirrorPage ? QStringLiteral(":/remote/mirror.html")
                                                : QStringLiteral(":/remote/remote.html"));
    return page.open(QIODevice::ReadOnly) ? page.readAll() : QByteArray();
}

bool isStream(RemoteRoute route) {
    return route == RemoteRoute::BoardSocket || route == RemoteRoute::StateSocket;
}

// Looks for one item in a comma-separated header value, ignoring case and blanks: "Upgrade, Close"
// contains "close".
bool hasToken(const std::optional<QByteArray>& list, QByteArrayView token) {
    if (!list) {
        return false;
    }
    for (const QByteArray& item : list->split(',')) {
        if (item.trimmed().compare(token, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// HTTP/1.1 goes on unless the client says close; HTTP/1.0 only when it asks to.
bool keepsAlive(const HttpRequestHead& head) {
    const std::optional<QByteArray> connection = head.value("connection");
    return head.minorVersion >= 1 ? !hasToken(connection, "close")
                                  : hasToken(connection, "keep-alive");
}

QByteArray pressResultName(PanelPress result) {
    switch (result) {
    case PanelPress::Done:
        return "done";
    case PanelPress::Waits:
        return "waits";
    case PanelPress::Dropped:
        return "dropped";
    // Leaves the switch for the shared return, which also covers a value that none of the cases
    // names.
    case PanelPress::Refused:
        break;
    }
    return "refused";
}

HttpResponse jsonResponse(const QByteArray& json, bool keepAlive) {
    return {200, HttpResponse::Kind::Json, json, keepAlive, {}};
}

} // namespace

RemoteService::RemoteService(RemoteBoard& board, RemoteAccess access, QObject* parent)
    : QObject(parent), m_board(board), m_access(std::move(access)) {}

RemoteService::~RemoteService() = default;

// Map entries stay in place while others come and go, so the pointer holds until this connection's
// own entry is erased.
RemoteService::Connection* RemoteService::find(RemoteConnectionId connection) {
    const auto it = m_connections.find(connection);
    return it == m_connections.end() ? nullptr : &it->second;
}

void RemoteService::opened(RemoteConnectionId connection) {
    m_connections[connection] = Connection();
}

void RemoteService::received(RemoteConnectionId connection, QByteArrayView bytes) {
    Connection* found = find(connection);
    if (!found) {
        return;
    }
    switch (found->stage) {
    case Stage::Head:
    case Stage::Body:
        found->buffer.append(bytes);
        readRequests(connection);
        // Comes after reading, because readRequests may have just moved the connection to Waiting
        // with many bytes left behind the press.
        cutOffBeyondWaitingBound(connection);
        break;
    case Stage::Waiting:
        // Pipelined behind a press: read once it has been answered.
        found->buffer.append(bytes);
        cutOffBeyondWaitingBound(connection);
        break;
    // Bytes that arrive in these stages are dropped: the connection is ending, or its data no
    // longer belongs to the HTTP reading here.
    case Stage::Draining:
    case Stage::Upgrading:
    case Stage::Streaming:
        break;
    }
}

// The transport holds further bytes back while a press waits; a peer that has sent this much
// behind it regardless, at once or later, is cut off.
void RemoteService::cutOffBeyondWaitingBound(RemoteConnectionId id) {
    Connection* connection = find(id);
    if (connection && connection->stage == Stage::Waiting &&
        connection->buffer.size() > kMaxWaitingBytes) {
        // The stage changes before the close, so further bytes are ignored. The press already
        // queued still reaches the board, but pressNext finds the connection no longer waiting and
        // sends no answer.
        connection->stage = Stage::Draining;
        connection->buffer.clear();
        m_transport->close(id);
    }
}

// One request after another as long as the bytes received hold them whole.
void RemoteService::readRequests(RemoteConnectionId id) {
    while (Connection* connection = find(id)) {
        if (connection->stage == Stage::Head) {
            const HeadReading reading = readRequestHead(connection->buffer);
            if (reading.outcome == HeadReading::NeedMore) {
                return;
            }
            if (reading.outcome == HeadReading::Refused) {
                refuse(id, *connection, reading.status);
                return;
            }
            // Removing the head leaves the buffer starting at the body, which the length checks
            // below count on.
            connection->buffer.remove(0, reading.headBytes);
            const RequestFate fate = decideRequest(reading.head, m_access);
            if (!fate.served()) {
                refuse(id, *connection, fate.status, fate.allow);
                return;
            }
            connection->head = reading.head;
            connection->route = *fate.route;
            if (isStream(connection->route)) {
                // The WebSocket server reads the handshake again from the connection's start.
                if (connection->answered || !connection->buffer.isEmpty() ||
                    connection->head.contentLength > 0) {
                    refuse(id, *connection, 400);
                    return;
                }
                // Set before the call, because streamOpened accepts a connection only in this
                // stage.
                connection->stage = Stage::Upgrading;
                m_transport->upgrade(id);
                return;
            }
            connection->stage = Stage::Body;
            // The interim answer is needed only while part of the body is still to come.
            // decideRequest has refused every expectation but "100-continue", so the header's
            // presence is enough here.
            if (connection->head.contentLength > connection->buffer.size() &&
                connection->head.value("expect")) {
                connection->answered = true;
                m_transport->write(id, continueBytes());
            }
        }
        // With the body incomplete the stage stays Body, and the next bytes resume here without
        // reading the head again. A length of 0 passes straight on.
        if (connection->stage != Stage::Body ||
            connection->buffer.size() < connection->head.contentLength) {
            return;
        }
        // Takes exactly the declared length: with 40 bytes buffered and a length of 17, the other
        // 23 stay as the start of the next request.
        const QByteArray body = connection->buffer.left(connection->head.contentLength);
        connection->buffer.remove(0, connection->head.contentLength);
        if (!serve(id, *connection, body)) {
            return;
        }
    }
}

bool RemoteService::serve(RemoteConnectionId id, Connection& connection, const QByteArray& body) {
    const bool keepAlive = keepsAlive(connection.head);
    switch (connection.route) {
    case RemoteRoute::Page:
    case RemoteRoute::MirrorPage:
        answer(id, connection,
               {200, HttpResponse::Kind::Page, pageBytes(connection.route), keepAlive, {}});
        break;
    case RemoteRoute::State:
        answer(id, connection, jsonResponse(stateJsonNow(), keepAlive));
        break;
    case RemoteRoute::Press:
        queuePress(id, connection, body);
        break;
    // readRequests sends stream routes to the upgrade before it gets here; these cases complete
    // the switch.
    case RemoteRoute::BoardSocket:
    case RemoteRoute::StateSocket:
        refuse(id, connection, 400);
        break;
    }
    // Only an answer that keeps the connection open puts the stage back to Head; a queued press
    // leaves it Waiting and a closing answer Draining.
    return connection.stage == Stage::Head;
}

// A press names its key as {"key": "forward"}.
void RemoteService::queuePress(RemoteConnectionId id, Connection& connection,
                               const QByteArray& body) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // A body that is not a JSON object gives an empty object and so an empty name, which no key
    // has; the checks below then refuse it.
    const QByteArray name = document.object().value(QStringLiteral("key")).toString().toUtf8();
    const std::optional<RemoteKey> key = remoteKeyNamed(name);
    // The body has been read whole, so the connection can go on to its next request.
    const auto refuseAndGoOn = [&](int status) {
        HttpResponse refusal = refusalResponse(status);
        refusal.keepAlive = keepsAlive(connection.head);
        answer(id, connection, refusal);
    };
    if (error.error != QJsonParseError::NoError || !document.isObject() || !key) {
        refuseAndGoOn(400);
        return;
    }
    // The press being handled has already left the queue, so eight more can wait behind it; the
    // next one gets 429.
    if (m_presses.size() >= kPressQueueLength) {
        refuseAndGoOn(429);
        return;
    }
    m_presses.push_back({id, key->control, name});
    // Waiting keeps requests behind the press from being answered before it, as HTTP/1.1 requires
    // answers in the order of the requests.
    connection.stage = Stage::Waiting;
    m_transport->setReading(id, RemoteReading::Pause);
    schedulePress();
}

void RemoteService::answer(RemoteConnectionId id, Connection& connection,
                           const HttpResponse& response) {
    connection.answered = true;
    m_transport->write(id, responseBytes(response));
    if (response.keepAlive) {
        connection.stage = Stage::Head;
        m_transport->setReading(id, RemoteReading::Read);
    } else {
        connection.stage = Stage::Draining;
        // Requests already received behind a closing answer will not be served, so their bytes go.
        connection.buffer.clear();
        m_transport->setReading(id, RemoteReading::Drain);
    }
}

void RemoteService::refuse(RemoteConnectionId id, Connection& connection, int status,
                           const QByteArray& allow) {
    answer(id, connection, refusalResponse(status, allow));
}

// A press waits for the event loop, so that the board is drawn between two of them, as
// between two clicks; it may come while the board takes the one before, as a click may.
void RemoteService::schedulePress() {
    // The flag keeps at most one call posted, however many presses arrive before it runs.
    if (m_pressScheduled || m_presses.empty()) {
        return;
    }
    m_pressScheduled = true;
    QMetaObject::invokeMethod(this, &RemoteService::pressNext, Qt::QueuedConnection);
}

void RemoteService::pressNext() {
    m_pressScheduled = false;
    if (m_presses.empty()) {
        return;
    }
    // Copied, because the entry is removed before the press is made.
    const Press press = m_presses.front();
    m_presses.pop_front();
    // Posted before the board is called, since press returns only when its command has ended: if
    // an event loop runs meanwhile, the next press can be taken there.
    schedulePress();
    // Handling the press may destroy this service; the guard is checked before any member is
    // touched again.
    const QPointer<RemoteService> alive(this);
    const PanelPress result = m_board.press(press.control);
    if (!alive) {
        return;
    }
    m_stateJson.reset();
    // Looked up only now, as the client may have gone during the press. The press has taken effect
    // all the same; only its answer is dropped.
    Connection* connection = find(press.connection);
    if (!connection || connection->stage != Stage::Waiting) {
        return;
    }
    // The key's and the result's names are the tables' own, plain ASCII.
    const QByteArray json = "{\"key\":\"" + press.key + "\",\"result\":\"" +
                            pressResultName(result) + "\",\"state\":" + stateJsonNow() + '}';
    answer(press.connection, *connection, jsonResponse(json, keepsAlive(connection->head)));
    // The answer has set the stage back to Head if the connection stays open, so requests held
    // behind the press are read now. After a closing answer this returns at once.
    readRequests(press.connection);
    stateMayHaveChanged();
}

// Reads the board only when the cache is empty, so requests between two changes share one text.
// Whoever learns of a change must reset m_stateJson first.
QByteArray RemoteService::stateJsonNow() {
    if (!m_stateJson) {
        m_stateJson = stateJson(m_board.state());
    }
    return *m_stateJson;
}

void RemoteService::streamOpened(RemoteConnectionId stream) {
    Connection* connection = find(stream);
    if (!connection || connection->stage != Stage::Upgrading) {
        return;
    }
    connection->stage = Stage::Streaming;
    // A stream starts with the whole picture or state, because the patches that follow cover only
    // what changed.
    sendWhole(stream, *connection);
    emit streamsChanged(streamCount());
}

void RemoteService::streamDrained(RemoteConnectionId stream) {
    Connection* connection = find(stream);
    if (connection && connection->stage == Stage::Streaming && connection->behind) {
        // Cleared before sending, so the stream takes part in later messages again; the whole
        // picture or state makes up for those it skipped.
        connection->behind = false;
        sendWhole(stream, *connection);
    }
}

void RemoteService::sendWhole(RemoteConnectionId stream, Connection& connection) {
    if (connection.route == RemoteRoute::BoardSocket) {
        m_transport->sendMessage(stream, encodeMirrorFrame(m_board.picture()), true);
    } else {
        m_stateJson.reset();
        m_stateSent = stateJsonNow();
        m_transport->sendMessage(stream, m_stateSent, false);
    }
}

void RemoteService::closed(RemoteConnectionId connection) {
    const auto it = m_connections.find(connection);
    if (it == m_connections.end()) {
        return;
    }
    // Noted before the entry is erased, and the count is taken afterwards, so the signal reports
    // the streams that remain.
    const bool stream = it->second.stage == Stage::Streaming;
    m_connections.erase(it);
    if (stream) {
        emit streamsChanged(streamCount());
    }
}

void RemoteService::boardChanged(const MirrorPatch& patch) {
    // Reset even when nobody watches, as an ordinary state request reads the same cache. The PNG
    // is encoded only for an open board stream.
    m_stateJson.reset();
    if (watchesBoard()) {
        sendToStreams(RemoteRoute::BoardSocket, encodeMirrorFrame(patch), true);
    }
}

void RemoteService::stateMayHaveChanged() {
    m_stateJson.reset();
    const bool watched =
        std::any_of(m_connections.begin(), m_connections.end(), [](const auto& entry) {
            return entry.second.stage == Stage::Streaming &&
                   entry.second.route == RemoteRoute::StateSocket;
        });
    // Without a state stream the board is not asked; the emptied cache is filled at the next
    // request.
    if (!watched) {
        return;
    }
    const QByteArray json = stateJsonNow();
    // Repaints often leave the state as it was; comparing the texts avoids sending the same one
    // again.
    if (json != m_stateSent) {
        m_stateSent = json;
        sendToStreams(RemoteRoute::StateSocket, json, false);
    }
}

// A stream too far behind (a phone on a slow network) skips messages until it has caught up,
// so that what waits to be sent stays bounded; it then gets the whole board again.
void RemoteService::sendToStreams(RemoteRoute route, const QByteArray& message, bool binary) {
    for (auto& [id, connection] : m_connections) {
        if (connection.stage != Stage::Streaming || connection.route != route ||
            connection.behind) {
            continue;
        }
        // Measured before sending, so one message may carry the backlog past the limit of 4194304
        // bytes. From then on the behind flag decides, even if the backlog shrinks below the
        // limit, until streamDrained clears it.
        if (m_transport->unsentBytes(id) > kStreamBacklogBytes) {
            connection.behind = true;
            continue;
        }
        m_transport->sendMessage(id, message, binary);
    }
}

bool RemoteService::watchesBoard() const {
    return std::any_of(m_connections.begin(), m_connections.end(), [](const auto& entry) {
        return entry.second.stage == Stage::Streaming &&
               entry.second.route == RemoteRoute::BoardSocket;
    });
}

// Counts board and state streams together, but not connections still upgrading.
int RemoteService::streamCount() const {
    return int(std::count_if(m_connections.begin(), m_connections.end(), [](const auto& entry) {
        return entry.second.stage == Stage::Streaming;
    }));
}

} // namespace fareboard
