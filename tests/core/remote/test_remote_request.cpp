// How a request to the remote is read and what becomes of it, from its bytes alone.
#include "core/remote/HttpRequestHead.h"
#include "core/remote/RemoteRequestFate.h"
#include "core/remote/RemoteSession.h"
#include "core/remote/RemoteToken.h"
#include "support/TestMain.h"

#include <QSet>
#include <QTest>

namespace fareboard::test {

namespace {

// Feeds raw request bytes to the remote's two pure steps and checks what each returns.
// readRequestHead turns bytes into a HeadReading: complete, in need of more, or refused with a
// status. decideRequest then takes a complete head and the RemoteAccess and gives the RequestFate,
// where 200 stands for served. No socket or service takes part, so a table row is just bytes and
// the expected numbers. The tests after those two steps check the pieces they rest on: which hosts
// a scope admits, and how tokens are made and compared.
const QByteArray kToken = "Q0xfNVaTnUq5nQ4YwWmOeg";
const QByteArray kHost = "127.0.0.1:8740";

// The same token goes into the access and into the request targets, so a row gets 403 for its
// token only where it alters, repeats or omits it. The network list is empty, which leaves just
// the hosts of this computer.
RemoteAccess access() {
    return remoteAccessFor(RemoteScope::ThisComputer, 8740, {}, kToken);
}

// A request's head from its lines, each ended by CR LF, then the empty line.
QByteArray head(const QList<QByteArray>& lines) {
    // For one line, "GET / HTTP/1.0" of 14 bytes, the result is 18 bytes: the line, its CR LF and
    // the CR LF of the empty line. Rows about broken line ends or unfinished heads can't use this
    // helper and spell out their bytes.
    QByteArray bytes;
    for (const QByteArray& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes + "\r\n";
}

} // namespace

// QTest runs each private slot as a test. A slot whose name ends in _data fills the table for the
// slot of the same name, which then runs once per row, so the two names must stay in step.
class RemoteRequestTest : public QObject {
    Q_OBJECT
private slots:
    void headsAreReadStrictly_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("status");
        // The outcomes are held as int because a value streamed into a row must have the type its
        // column was declared with.
        const int complete = HeadReading::Complete;
        const int refused = HeadReading::Refused;
        const int more = HeadReading::NeedMore;
        QTest::newRow("a GET") << head({"GET /api/state?token=x HTTP/1.1", "Host: a"}) << complete
                               << 0;
        QTest::newRow("HTTP/1.0") << head({"GET / HTTP/1.0"}) << complete << 0;
        // An empty line before the request line is skipped rather than taken for the end of an
        // empty head.
        QTest::newRow("an empty line first") << "\r\n" + head({"GET / HTTP/1.1"}) << complete << 0;
        QTest::newRow("not ended yet") << QByteArray("GET / HTTP/1.1\r\nHost: a\r\n") << more << 0;
        // The CR may be the first half of a CR LF whose LF has yet to arrive, so it can't be
        // refused yet. Once another byte follows it, as in the bare CR row below, the answer is
        // 400.
        QTest::newRow("a CR at the end so far") << QByteArray("GET / HTTP/1.1\r") << more << 0;
        QTest::newRow("nothing") << QByteArray() << more << 0;
        // A lone LF does not count as a line end, so this is refused at once instead of waiting
        // for a CR LF CR LF.
        QTest::newRow("a bare LF") << QByteArray("GET / HTTP/1.1\nHost: a\n\n") << refused << 400;
        QTest::newRow("a bare CR")
            << QByteArray("GET / HTTP/1.1\rHost: a\r\n\r\n") << refused << 400;
        // The explicit size keeps the bytes after the embedded NUL; built from the pointer alone,
        // the array would stop at "GET /".
        QTest::newRow("a NUL") << head({QByteArray("GET /\0 HTTP/1.1", 16)}) << refused << 400;
        QTest::newRow("no target") << head({"GET HTTP/1.1"}) << refused << 400;
        QTest::newRow("a target not a path") << head({"GET http://a/ HTTP/1.1"}) << refused << 400;
        // The blank gives the request line four parts where three are allowed; the target is not
        // guessed from the outer ones.
        QTest::newRow("a space in the target") << head({"GET /a b HTTP/1.1"}) << refused << 400;
        QTest::newRow("a method not a token") << head({"G(T / HTTP/1.1"}) << refused << 400;
        // A well-formed HTTP version other than 1.0 and 1.1 gets 505, while a protocol that is not
        // HTTP at all, two rows down, is a malformed line and gets 400.
        QTest::newRow("HTTP/2.0") << head({"GET / HTTP/2.0"}) << refused << 505;
        QTest::newRow("HTTP/1.2") << head({"GET / HTTP/1.2"}) << refused << 505;
        QTest::newRow("not HTTP") << head({"GET / FTP/1.1"}) << refused << 400;
        // A line that begins with a blank is refused, not joined to the value of the header before
        // it.
        QTest::newRow("a folded header")
            << head({"GET / HTTP/1.1", "Host: a", " b"}) << refused << 400;
        QTest::newRow("a blank before the colon")
            << head({"GET / HTTP/1.1", "Host : a"}) << refused << 400;
        QTest::newRow("a control in a value")
            << head({"GET / HTTP/1.1", "X: a\x01"}) << refused << 400;
        // The names differ in case and still count as the same header, so the second is a
        // duplicate.
        QTest::newRow("two Hosts")
            << head({"GET / HTTP/1.1", "Host: a", "host: b"}) << refused << 400;
        // Bodies are delimited by Content-Length alone. A transfer coding gets 501, since the end
        // of such a body could not be found.
        QTest::newRow("chunked") << head({"POST / HTTP/1.1", "Transfer-Encoding: chunked"})
                                 << refused << 501;
        // The whole value must be digits: reading just the leading 1 of 1e3 would put the start of
        // the next request in the wrong place.
        QTest::newRow("a length not a number")
            << head({"POST / HTTP/1.1", "Content-Length: 1e3"}) << refused << 400;
        QTest::newRow("a negative length")
            << head({"POST / HTTP/1.1", "Content-Length: -1"}) << refused << 400;
        QTest::newRow("two lengths")
            << head({"POST / HTTP/1.1", "Content-Length: 2", "Content-Length: 3"}) << refused
            << 400;
        // Equal lengths leave no doubt where the body ends, so repetition alone is accepted; the
        // row above differs only in its second number and is refused.
        QTest::newRow("a length repeated")
            << head({"POST / HTTP/1.1", "Content-Length: 2", "Content-Length: 2"}) << complete << 0;
        // This head never ends. Going over the limit must give 431 and not NeedMore, or a
        // connection could make the buffer grow without bound.
        QTest::newRow("a head too long")
            << "GET / HTTP/1.1\r\nX: " + QByteArray(kMaxHeadBytes, 'a') << refused << 431;
        // Each pair of LF becomes one CR LF, so the length stays at kMaxHeadBytes + 2. Skipped
        // empty lines therefore count towards the limit as well.
        QTest::newRow("empty lines without end")
            << QByteArray(kMaxHeadBytes + 2, '\n').replace("\n\n", "\r\n") << refused << 431;
        QList<QByteArray> many{"GET / HTTP/1.1"};
        // The bound is inclusive, which gives kMaxHeaders + 1 headers, one more than is allowed.
        for (int i = 0; i <= kMaxHeaders; ++i) {
            many.append("X: 1");
        }
        QTest::newRow("too many headers") << head(many) << refused << 431;
    }
    void headsAreReadStrictly() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, outcome);
        QFETCH(int, status);
        const HeadReading reading = readRequestHead(bytes);
        QCOMPARE(int(reading.outcome), outcome);
        // Status is 0 for a complete head and for one that needs more; only a refusal carries an
        // HTTP status.
        QCOMPARE(reading.status, status);
    }

    void aHeadIsReadWhole() {
        // The bytes hold a leading empty line, the head, a body of 17 bytes and the first letters
        // of a next request, as one read from a connection may bring them.
        const QByteArray bytes = "\r\n" +
                                 head({"POST /api/press?token=t&x=1 HTTP/1.1",
                                       "HOST:  127.0.0.1:8740 ", "Content-Length: 17"}) +
                                 "{\"key\":\"forward\"}GET";
        const HeadReading reading = readRequestHead(bytes);
        QCOMPARE(reading.outcome, HeadReading::Complete);
        // headBytes counts the skipped empty line and the one that ends the head, so the body
        // starts exactly at that offset. Leaving out the leading CR LF would shift the body by two
        // bytes.
        QCOMPARE(reading.headBytes, bytes.indexOf('{'));
        QCOMPARE(reading.head.method, QByteArray("POST"));
        QCOMPARE(reading.head.path(), QByteArrayView("/api/press"));
        QCOMPARE(reading.head.query(), QByteArrayView("token=t&x=1"));
        // The lookup uses the lower-case name although the request wrote HOST, and the blanks
        // around the value are gone.
        QCOMPARE(reading.head.value("host"), std::optional<QByteArray>("127.0.0.1:8740"));
        QCOMPARE(reading.head.contentLength, 17);
    }

    // Each refusal of the remote, and what it serves.
    void requestsAreDecidedFromTheirHead_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        const QByteArray host = "Host: " + kHost;
        const QByteArray token = "?token=" + kToken;
        QTest::newRow("the page") << head({"GET /" + token + " HTTP/1.1", host}) << 200;
        // The host is compared without regard to case, and localhost is accepted beside the
        // numeric address.
        QTest::newRow("localhost")
            << head({"GET /" + token + " HTTP/1.1", "Host: LocalHost:8740"}) << 200;
        QTest::newRow("a press from the page")
            << head({"POST /api/press" + token + " HTTP/1.1", host, "Origin: http://127.0.0.1:8740",
                     "Content-Length: 17"})
            << 200;
        // 200 here only means that the request is served; the decision does not yet perform the
        // switch to a stream.
        QTest::newRow("the stream") << head({"GET /ws/board" + token + " HTTP/1.1", host,
                                             "Upgrade: websocket", "Connection: Upgrade"})
                                    << 200;
        QTest::newRow("no Host") << head({"GET /" + token + " HTTP/1.1"}) << 400;
        QTest::newRow("a foreign Host")
            << head({"GET /" + token + " HTTP/1.1", "Host: evil.example:8740"}) << 421;
        QTest::newRow("another port")
            << head({"GET /" + token + " HTTP/1.1", "Host: 127.0.0.1:80"}) << 421;
        QTest::newRow("an unknown path")
            << head({"GET /etc/passwd" + token + " HTTP/1.1", host}) << 404;
        // The path is matched as written: /./ is not reduced to /.
        QTest::newRow("a path with a dot") << head({"GET /./" + token + " HTTP/1.1", host}) << 404;
        QTest::newRow("no token") << head({"GET / HTTP/1.1", host}) << 403;
        QTest::newRow("an empty token") << head({"GET /?token= HTTP/1.1", host}) << 403;
        // The copy is needed because replace changes the array in place and kToken is const. The
        // length stays the same, so this row tests the content and the next two the length.
        QTest::newRow("a wrong token")
            << head({"GET /?token=" + QByteArray(kToken).replace('Q', 'R') + " HTTP/1.1", host})
            << 403;
        QTest::newRow("the token cut short")
            << head({"GET /?token=" + kToken.chopped(1) + " HTTP/1.1", host}) << 403;
        QTest::newRow("the token and more")
            << head({"GET /?token=" + kToken + "x HTTP/1.1", host}) << 403;
        // Both tokens are right and the request is still refused: the token must occur exactly
        // once. Two Origins below are treated the same way.
        QTest::newRow("two tokens")
            << head({"GET /" + token + "&token=" + kToken + " HTTP/1.1", host}) << 403;
        QTest::newRow("a foreign Origin")
            << head({"GET /api/state" + token + " HTTP/1.1", host, "Origin: http://evil.example"})
            << 403;
        QTest::newRow("Origin null")
            << head({"GET /api/state" + token + " HTTP/1.1", host, "Origin: null"}) << 403;
        QTest::newRow("two Origins")
            << head({"GET /" + token + " HTTP/1.1", host, "Origin: http://127.0.0.1:8740",
                     "Origin: http://127.0.0.1:8740"})
            << 403;
        QTest::newRow("a press by GET")
            << head({"GET /api/press" + token + " HTTP/1.1", host}) << 405;
        // The declared length is enough for the refusal; no body byte has to arrive first.
        QTest::newRow("a body too long")
            << head({"POST /api/press" + token + " HTTP/1.1", host,
                     "Content-Length: " + QByteArray::number(kMaxBodyBytes + 1)})
            << 413;
        QTest::newRow("a stream without upgrade")
            << head({"GET /ws/state" + token + " HTTP/1.1", host}) << 426;
        QTest::newRow("another expectation")
            << head({"POST /api/press" + token + " HTTP/1.1", host, "Expect: 200-ok"}) << 417;
    }
    void requestsAreDecidedFromTheirHead() {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        const HeadReading reading = readRequestHead(request);
        // The head itself must be readable in every row, so that a status below comes from
        // decideRequest and not from the reader.
        QCOMPARE(reading.outcome, HeadReading::Complete);
        const RequestFate fate = decideRequest(reading.head, access());
        QCOMPARE(fate.status, status);
        QCOMPARE(fate.served(), status == 200);
        // A 405 must also name the method that would be accepted.
        if (status == 405) {
            QCOMPARE(fate.allow, QByteArray("POST"));
        }
    }

    void theLocalNetworkIsAnExplicitChoice() {
        const QStringList networks{QStringLiteral("192.168.1.20")};
        // Both accesses get the same network address, so the scope alone makes the difference. The
        // wider scope adds hosts and keeps the loopback one.
        const RemoteAccess here =
            remoteAccessFor(RemoteScope::ThisComputer, 8740, networks, kToken);
        const RemoteAccess lan = remoteAccessFor(RemoteScope::LocalNetwork, 8740, networks, kToken);
        QVERIFY(!here.hosts.contains("192.168.1.20:8740"));
        QVERIFY(lan.hosts.contains("192.168.1.20:8740"));
        QVERIFY(lan.hosts.contains("127.0.0.1:8740"));
    }

    void tokensAreNewAndMatchOnlyWhole() {
        QSet<QByteArray> tokens;
        for (int i = 0; i < 100; ++i) {
            const QByteArray token = makeRemoteToken();
            QCOMPARE(token.size(), 22);
            // The characters allowed here stand in a query without percent-encoding, so a token
            // can go into a link as it is. The cast matters because isalnum is undefined for
            // negative char values.
            QVERIFY(std::all_of(token.begin(), token.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
            }));
            tokens.insert(token);
        }
        // A set drops duplicates, so any repeated token would leave fewer than 100.
        QCOMPARE(tokens.size(), 100);
        QVERIFY(tokensMatch(kToken, kToken));
        QVERIFY(!tokensMatch(kToken.chopped(1), kToken));
        QVERIFY(!tokensMatch(kToken + 'x', kToken));
        // Index 21 is the last of the 22 characters, so a comparison that stopped early would
        // wrongly accept this.
        QVERIFY(!tokensMatch(QByteArray(kToken).replace(21, 1, "h"), kToken));
        QVERIFY(!tokensMatch({}, kToken));
        // Two empty tokens are equal yet don't match, so an access without a token admits nobody.
        QVERIFY(!tokensMatch({}, {}));
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::RemoteRequestTest)
#include "test_remote_request.moc"
