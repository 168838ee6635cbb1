// The remote's service over a recording transport: requests answered in their order, presses
// one at a time through a bounded queue, the streams of the board and the state.
#include "core/remote/MirrorFrame.h"
#include "core/remote/RemoteKeys.h"
#include "core/remote/RemoteService.h"
#include "core/remote/RemoteSession.h"
#include "core/remote/RemoteState.h"
#include "support/FakeRemote.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace fareboard::test {

namespace {

// Plays the part of the transport: the tests call opened, received, closed, streamOpened and
// streamDrained on a RemoteService and then look at what the fake transport recorded for each
// connection. That record holds the bytes written, the reading mode, the upgrade and the stream
// messages. Plain requests are answered within received. A press is only queued there and reaches
// the fake board when the event loop runs, so its answer can be checked only after runPresses.
const QByteArray kToken = "Q0xfNVaTnUq5nQ4YwWmOeg";

// The token joins the query with & when the path already has one, otherwise with ?. There is no
// body, so the request ends with the empty line and several can be strung together.
QByteArray get(const QByteArray& path, const QList<QByteArray>& headers = {}) {
    QByteArray request = "GET " + path + (path.contains('?') ? "&" : "?") + "token=" + kToken +
                         " HTTP/1.1\r\nHost: 127.0.0.1:8740\r\n";
    for (const QByteArray& header : headers) {
        request += header + "\r\n";
    }
    return request + "\r\n";
}

QByteArray press(const QByteArray& key) {
    // The body is built first because Content-Length needs its size: the key 1 gives {"key":"1"},
    // 11 bytes. The key is inserted as it stands, so it must need no JSON escaping.
    const QByteArray body = "{\"key\":\"" + key + "\"}";
    return "POST /api/press?token=" + kToken + " HTTP/1.1\r\nHost: 127.0.0.1:8740\r\n" +
           "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// The statuses of the answers written, in their order.
QList<int> statuses(const QByteArray& written) {
    QList<int> found;
    qsizetype at = 0;
    // The searched text is 9 bytes long and the three digits after it are the status. Stepping
    // past the match keeps the loop from finding it again. Interim answers such as 100 are listed
    // too, and so would be a body that held this text.
    while ((at = written.indexOf("HTTP/1.1 ", at)) >= 0) {
        found.append(written.mid(at + 9, 3).toInt());
        at += 9;
    }
    return found;
}

QJsonObject lastBody(const QByteArray& written) {
    // The body is whatever follows the last empty line, which holds as long as the body contains
    // no CR LF CR LF itself. Text that isn't a JSON object yields an empty object.
    return QJsonDocument::fromJson(written.mid(written.lastIndexOf("\r\n\r\n") + 4)).object();
}

// The order of the members matters: board and transport are built before the service and destroyed
// after it, so they outlive it.
struct Service {
    FakeRemoteBoard board;
    FakeRemoteTransport transport;
    RemoteService service{board, remoteAccessFor(RemoteScope::ThisComputer, 8740, {}, kToken)};

    Service() { service.setTransport(&transport); }
    FakeRemoteTransport::Link& link(RemoteConnectionId id) { return transport.links[id]; }
    // opened must come before received for an id. Without bytes the connection is merely opened.
    void connect(RemoteConnectionId id, const QByteArray& bytes = {}) {
        service.opened(id);
        if (!bytes.isEmpty()) {
            service.received(id, bytes);
        }
    }
    // The presses waiting for the event loop, each in a pass of its own.
    void runPresses() {
        // One pass more than the queue is long, so a full queue is emptied even though each pass
        // takes a single press.
        for (size_t i = 0; i <= RemoteService::kPressQueueLength; ++i) {
            QCoreApplication::processEvents();
        }
    }
};

} // namespace

class RemoteServiceTest : public QObject {
    Q_OBJECT
private slots:
    void requestsAreAnsweredInTheirOrder() {
        Service s;
        // Two requests in one piece, the third in two.
        s.connect(1, get("/api/state") + get("/mirror") + get("/").left(20));
        QCOMPARE(statuses(s.link(1).written), (QList<int>{200, 200}));
        // The third request has no answer yet, so the HTML comes from one of the first two.
        QVERIFY(s.link(1).written.contains("Content-Type: text/html"));
        // Only the missing bytes are sent; the service must have kept the first 20 to make a whole
        // request of them.
        s.service.received(1, get("/").mid(20));
        QCOMPARE(statuses(s.link(1).written), (QList<int>{200, 200, 200}));
        QCOMPARE(s.link(1).reading, RemoteReading::Read);
    }

    void aRefusalClosesTheConnectionAfterItsAnswer() {
        Service s;
        // The first request lacks the token; the second, in the same piece, is valid. A single 403
        // shows that nothing after a refusal is answered, even when it has already arrived.
        s.connect(1, "GET / HTTP/1.1\r\nHost: 127.0.0.1:8740\r\n\r\n" + get("/"));
        QCOMPARE(statuses(s.link(1).written), QList<int>{403});
        QVERIFY(s.link(1).written.contains("Connection: close"));
        QCOMPARE(lastBody(s.link(1).written).value(QStringLiteral("error")).toString(),
                 QStringLiteral("Forbidden"));
        QCOMPARE(s.link(1).reading, RemoteReading::Drain);
        QVERIFY(s.board.presses.isEmpty());
    }

    void aPressWaitsForTheEventLoopAndTellsWhatBecameOfIt() {
        Service s;
        s.board.outcome = PanelPress::Waits;
        s.connect(1, press("forward") + get("/api/state"));
        // The state request could be answered at once, but its answer would overtake that of the
        // press, so nothing is written yet. Pause keeps further bytes from piling up meanwhile.
        QVERIFY(s.link(1).written.isEmpty());
        QCOMPARE(s.link(1).reading, RemoteReading::Pause);
        s.runPresses();
        QCOMPARE(s.board.presses, QList<PanelControl>{PanelControl::DataForward});
        QCOMPARE(statuses(s.link(1).written), (QList<int>{200, 200}));
        const QByteArray written = s.link(1).written;
        const QJsonObject answer =
            QJsonDocument::fromJson(
                written.mid(written.indexOf("\r\n\r\n") + 4,
                            written.indexOf("HTTP", 10) - written.indexOf("\r\n\r\n") - 4))
                .object();
        QCOMPARE(answer.value(QStringLiteral("result")).toString(), QStringLiteral("waits"));
        // The answer to a press carries the board's state beside the result, so no second request
        // is needed to see the effect.
        QCOMPARE(
            answer.value(QStringLiteral("state")).toObject().value(QStringLiteral("stop")).toInt(),
            1);
    }

    void pressesBeyondTheQueueAreRefused() {
        Service s;
        // Three presses more than the queue holds. Each comes over a connection of its own,
        // because a connection with a press waiting is paused and could not add another.
        const int count = int(RemoteService::kPressQueueLength) + 3;
        for (int id = 1; id <= count; ++id) {
            s.connect(RemoteConnectionId(id), press("1"));
        }
        for (int id = 1; id <= count; ++id) {
            // A queued press has no answer yet, while one that found the queue full gets its 429
            // immediately, before the event loop runs.
            const bool queued = id <= int(RemoteService::kPressQueueLength);
            QCOMPARE(statuses(s.link(id).written), queued ? QList<int>{} : QList<int>{429});
        }
        QVERIFY(s.link(count).written.contains("Retry-After: 1"));
        // The refused press was read whole: the connection goes on to its next request.
        s.connect(RemoteConnectionId(count + 1), press("1") + get("/api/state"));
        QCOMPARE(statuses(s.link(count + 1).written), (QList<int>{429, 200}));
        QCOMPARE(s.link(count + 1).reading, RemoteReading::Read);
        s.runPresses();
        // The count is the queue's length exactly: neither the three refused presses nor the one
        // on the extra connection reached the board.
        QCOMPARE(s.board.presses.size(), qsizetype(RemoteService::kPressQueueLength));
        for (int id = 1; id <= int(RemoteService::kPressQueueLength); ++id) {
            QCOMPARE(statuses(s.link(id).written), QList<int>{200});
        }
    }

    void aPressGoesAfterTheOneBeforeHasBeenTaken() {
        Service s;
        s.connect(1, press("1"));
        s.connect(2, press("2"));
        // The second comes while the board takes the first, as a click may.
        int pressesDuringFirst = -1;
        // Runs inside the board's handling of a press. The nested event loop takes the second
        // press and so enters this function again; the count is set from -1 to 0 beforehand so
        // that the inner call does nothing and can't overwrite the result.
        s.board.duringPress = [&] {
            if (pressesDuringFirst < 0) {
                pressesDuringFirst = 0;
                QCoreApplication::processEvents();
                pressesDuringFirst = int(s.board.presses.size());
            }
        };
        s.runPresses();
        // Taken from the event loop that the first one's command let run.
        QCOMPARE(pressesDuringFirst, 2);
        QCOMPARE(s.board.presses, (QList<PanelControl>{PanelControl::Key1, PanelControl::Key2}));
    }

    void aPressWhoseConnectionWentIsStillPressed() {
        Service s;
        s.connect(1, press("reset"));
        // The connection closes between queueing and pressing. The press belongs to the board by
        // then and is carried out; only its answer is dropped.
        s.service.closed(1);
        s.runPresses();
        QCOMPARE(s.board.presses, QList<PanelControl>{PanelControl::Reset});
        QVERIFY(s.link(1).written.isEmpty());
    }

    void badPressesAreRefused_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not JSON") << QByteArray("forward");
        QTest::newRow("an array") << QByteArray("[\"forward\"]");
        QTest::newRow("no key") << QByteArray("{}");
        QTest::newRow("an unknown key") << QByteArray("{\"key\":\"settings\"}");
        // The number 1 is refused although the text "1" names a key: the value is not converted.
        QTest::newRow("a key not a text") << QByteArray("{\"key\":1}");
        QTest::newRow("no body") << QByteArray();
    }
    void badPressesAreRefused() {
        QFETCH(QByteArray, body);
        Service s;
        // Written out by hand because press() would wrap the body in an object with a key. The
        // empty body is sent with a length of 0, so it is a complete request and not one still
        // waiting for bytes.
        s.connect(1, "POST /api/press?token=" + kToken +
                         " HTTP/1.1\r\nHost: 127.0.0.1:8740\r\nContent-Length: " +
                         QByteArray::number(body.size()) + "\r\n\r\n" + body);
        // The passes give a wrongly queued press the chance to show up in the board's list.
        s.runPresses();
        QCOMPARE(statuses(s.link(1).written), QList<int>{400});
        QVERIFY(s.board.presses.isEmpty());
    }

    void aBodyThatIsExpectedIsAskedFor() {
        Service s;
        const QByteArray request = press("back");
        const qsizetype bodyAt = request.indexOf('{');
        // Cutting two bytes before the body removes the empty line but leaves the last header's CR
        // LF, so one more header fits in before the head is closed again.
        s.connect(1, request.left(bodyAt - 2) + "Expect: 100-continue\r\n\r\n");
        // The body has not been sent yet; the interim 100 asks for it. The final answer comes
        // after the press.
        QCOMPARE(statuses(s.link(1).written), QList<int>{100});
        s.service.received(1, request.mid(bodyAt));
        s.runPresses();
        QCOMPARE(s.board.presses, QList<PanelControl>{PanelControl::DataBack});
    }

    void onlyAFirstRequestBecomesAStream() {
        Service s;
        const QList<QByteArray> upgrade{"Upgrade: websocket", "Connection: Upgrade"};
        s.connect(1, get("/ws/board", upgrade));
        QVERIFY(s.link(1).upgraded);
        // The same upgrade as above, but behind another request on its connection: it gets 400 and
        // the connection stays an ordinary one.
        s.connect(2, get("/api/state") + get("/ws/board", upgrade));
        QVERIFY(!s.link(2).upgraded);
        QCOMPARE(statuses(s.link(2).written), (QList<int>{200, 400}));
    }

    void aStreamGetsTheWholeBoardThenItsChanges() {
        Service s;
        s.connect(1, get("/ws/board", {"Upgrade: websocket"}));
        // Accepting the upgrade is not enough: the board is watched from the moment the transport
        // reports the stream as open.
        QVERIFY(!s.service.watchesBoard());
        s.service.streamOpened(1);
        QVERIFY(s.service.watchesBoard());
        QCOMPARE(s.link(1).messages.size(), 1);
        const std::optional<MirrorPatch> first = decodeMirrorFrame(s.link(1).messages[0]);
        QVERIFY(first);
        QCOMPARE(first->pixels, s.board.picture().pixels);

        QImage patch(1, 1, QImage::Format_ARGB32);
        patch.fill(Qt::red);
        s.service.boardChanged({QSize(4, 2), QPoint(3, 1), patch});
        QCOMPARE(s.link(1).messages.size(), 2);
        // Starts as a null image. The first message must therefore hold the whole board, onto
        // which the second puts its single pixel.
        QImage board;
        for (const QByteArray& message : s.link(1).messages) {
            applyMirrorPatch(board, *decodeMirrorFrame(message));
        }
        QCOMPARE(board.pixel(3, 1), qRgb(255, 0, 0));
        // The corner the patch did not touch still has the colour of the board's own picture.
        QCOMPARE(board.pixel(0, 0), qRgb(10, 20, 30));

        // Far behind, the stream skips changes; once it has sent all, the whole board again.
        s.link(1).unsent = RemoteService::kStreamBacklogBytes + 1;
        s.service.boardChanged({QSize(4, 2), QPoint(0, 0), patch});
        s.service.boardChanged({QSize(4, 2), QPoint(1, 0), patch});
        QCOMPARE(s.link(1).messages.size(), 2);
        s.link(1).unsent = 0;
        s.service.streamDrained(1);
        QCOMPARE(s.link(1).messages.size(), 3);
        QCOMPARE(decodeMirrorFrame(s.link(1).messages[2])->boardSize, QSize(4, 2));

        s.service.closed(1);
        // With its last stream gone the service no longer needs the board's changes.
        QVERIFY(!s.service.watchesBoard());
    }

    void theStateStreamGetsTheStateWhenItChanged() {
        Service s;
        s.connect(1, get("/ws/state", {"Upgrade: websocket"}));
        s.service.streamOpened(1);
        QCOMPARE(s.link(1).messages.size(), 1);
        // Nothing differs from the state sent on opening, so no message goes out. The call is only
        // a hint, and the service compares before it sends.
        s.service.stateMayHaveChanged();
        QCOMPARE(s.link(1).messages.size(), 1);
        s.board.stopName = QStringLiteral("市役所前");
        s.service.stateMayHaveChanged();
        QCOMPARE(s.link(1).messages.size(), 2);
        QCOMPARE(QJsonDocument::fromJson(s.link(1).messages[1])
                     .object()
                     .value(QStringLiteral("stopName")),
                 QStringLiteral("市役所前"));
    }

    void theStateNamesEveryKey() {
        RemoteBoardState state;
        state.route = QStringLiteral("12");
        state.cells[0] = QStringLiteral("170");
        // pressable runs parallel to remoteKeys(), one entry per key in the same order. Index 14
        // is the forward key, which the check on its name below confirms; a change in the key
        // order has to be followed here.
        state.pressable.assign(remoteKeys().size(), false);
        state.pressable[14] = true;
        state.backlight = 2;
        const QJsonObject json = QJsonDocument::fromJson(stateJson(state)).object();
        QCOMPARE(json.value(QStringLiteral("route")).toString(), QStringLiteral("12"));
        // All 40 cells are listed although only the first was set, so a reader can go by position.
        QCOMPARE(json.value(QStringLiteral("cells")).toArray().size(), 40);
        QCOMPARE(json.value(QStringLiteral("cells")).toArray().at(0).toString(),
                 QStringLiteral("170"));
        QCOMPARE(json.value(QStringLiteral("backlight")).toString(), QStringLiteral("ON2"));
        const QJsonObject keys = json.value(QStringLiteral("keys")).toObject();
        // Equal sizes also show that the names are distinct, since an object would merge two keys
        // with the same name.
        QCOMPARE(keys.size(), qsizetype(remoteKeys().size()));
        QCOMPARE(QString::fromLatin1(remoteKeys()[14].name), QStringLiteral("forward"));
        QVERIFY(keys.value(QStringLiteral("forward")).toBool());
        QVERIFY(!keys.value(QStringLiteral("back")).toBool());
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::RemoteServiceTest)
#include "test_remote_service.moc"
