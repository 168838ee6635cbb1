// The local remote's request handling checked for fuzzing: the head reader and the service.
#include "ReaderChecks.h"
#include "core/remote/HttpRequestHead.h"
#include "core/remote/RemoteBoard.h"
#include "core/remote/RemoteService.h"
#include "core/remote/RemoteSession.h"

#include <map>

namespace fareboard::fuzz {

namespace {

// The token the starting inputs carry, so that fuzzing reaches what lies behind it.
const QByteArray kFuzzToken = QByteArrayLiteral("fuzzTokenOfThisStart");
constexpr uint16_t kFuzzPort = 8740;
const QByteArray kContinue = QByteArrayLiteral("HTTP/1.1 100 Continue\r\n\r\n");

// What the service did with one connection.
struct Link {
    QByteArray written;
    bool upgraded = false;
    bool closed = false;
    bool writtenAfterClose = false;
};

class RecordingTransport : public RemoteTransport {
public:
    uint16_t port() const override { return kFuzzPort; }
    QStringList networkAddresses() const override { return {}; }
    void write(RemoteConnectionId id, const QByteArray& bytes) override {
        Link& link = links[id];
        link.writtenAfterClose = link.writtenAfterClose || link.closed;
        link.written += bytes;
    }
    void setReading(RemoteConnectionId, RemoteReading) override {}
    void upgrade(RemoteConnectionId id) override { links[id].upgraded = true; }
    void close(RemoteConnectionId id) override { links[id].closed = true; }
    void sendMessage(RemoteConnectionId, const QByteArray&, bool) override {}
    qint64 unsentBytes(RemoteConnectionId) const override { return 0; }

    std::map<RemoteConnectionId, Link> links;
};

// A board that is never reached: presses wait for an event loop the check does not run.
class IdleBoard : public RemoteBoard {
public:
    PanelPress press(PanelControl) override { return PanelPress::Refused; }
    RemoteBoardState state() const override { return {}; }
    MirrorPatch picture() const override { return {}; }
};

// The head reader keeps no more than its bound unfinished, and reads a head whole or not at
// all: the head alone reads the same, one byte less is not yet a head.
QString checkHeadReading(QByteArrayView input) {
    const HeadReading reading = readRequestHead(input);
    if (reading.outcome == HeadReading::NeedMore) {
        return input.size() < kMaxHeadBytes ? QString()
                                            : QStringLiteral("an unfinished head past the bound");
    }
    if (reading.outcome == HeadReading::Refused) {
        return reading.status >= 400 ? QString() : QStringLiteral("refused with a success");
    }
    if (reading.headBytes > kMaxHeadBytes || reading.headBytes > input.size()) {
        return QStringLiteral("a head of %1 bytes").arg(reading.headBytes);
    }
    const HeadReading alone = readRequestHead(input.first(reading.headBytes));
    if (alone.outcome != HeadReading::Complete || alone.headBytes != reading.headBytes ||
        alone.head.target != reading.head.target) {
        return QStringLiteral("the head alone reads otherwise");
    }
    if (readRequestHead(input.first(reading.headBytes - 1)).outcome != HeadReading::NeedMore) {
        return QStringLiteral("a head is read before it has ended");
    }
    return {};
}

// The length an answer's head declares for its body.
qsizetype declaredLength(QByteArrayView head) {
    const QByteArrayView name("Content-Length: ");
    const qsizetype at = head.indexOf(name);
    if (at < 0) {
        return 0;
    }
    const QByteArrayView rest = head.sliced(at + name.size());
    const qsizetype lineEnd = rest.indexOf('\r');
    return qsizetype((lineEnd < 0 ? rest : rest.first(lineEnd)).toLongLong());
}

// The answers written are whole HTTP responses one after another, each as long as it says.
bool areWholeAnswers(QByteArrayView written) {
    while (!written.isEmpty()) {
        const qsizetype end = written.indexOf("\r\n\r\n");
        if (!written.startsWith("HTTP/1.1 ") || end < 0) {
            return false;
        }
        const qsizetype length = end + 4 + declaredLength(written.first(end));
        if (length > written.size()) {
            return false;
        }
        written = written.sliced(length);
    }
    return true;
}

QByteArray withoutContinues(QByteArray written) {
    return written.replace(kContinue, QByteArray());
}

} // namespace

// The first byte chooses how the rest arrives on a second connection, in pieces of 1 to 16
// bytes; the first connection gets it in one. Both must be answered alike but for the interim
// "100 Continue", which only a body that has not yet come asks for, and an upgrade; every
// answer is whole;
// and without this start's token nothing is served, pressed or upgraded.
QString checkRemoteRequests(const QByteArray& input) {
    if (input.isEmpty()) {
        return {};
    }
    const QByteArrayView bytes = QByteArrayView(input).sliced(1);
    if (QString problem = checkHeadReading(bytes); !problem.isEmpty()) {
        return problem;
    }
    const qsizetype piece = 1 + uint8_t(input.front()) % 16;
    IdleBoard board;
    RecordingTransport transport;
    RemoteService service(board,
                          remoteAccessFor(RemoteScope::ThisComputer, kFuzzPort, {}, kFuzzToken));
    service.setTransport(&transport);
    service.opened(1);
    service.opened(2);
    service.received(1, bytes);
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        service.received(2, bytes.sliced(at, std::min(piece, bytes.size() - at)));
    }
    const Link& whole = transport.links[1];
    const Link& pieces = transport.links[2];
    // An upgrade followed by more bytes depends on when they come, as on a network: a
    // stream's first bytes may follow its handshake at once.
    const bool upgrade = whole.upgraded || pieces.upgraded;
    if (!upgrade && (withoutContinues(whole.written) != withoutContinues(pieces.written) ||
                     whole.closed != pieces.closed)) {
        return QStringLiteral("the bytes in pieces are answered otherwise than in one");
    }
    if (!areWholeAnswers(whole.written) || !areWholeAnswers(pieces.written)) {
        return QStringLiteral("an answer is not a whole response");
    }
    if (whole.writtenAfterClose || pieces.writtenAfterClose) {
        return QStringLiteral("written to after its close");
    }
    if (!bytes.contains("token=" + kFuzzToken)) {
        const QByteArray answers = withoutContinues(whole.written);
        if (whole.upgraded || answers.contains("HTTP/1.1 200")) {
            return QStringLiteral("served without the token");
        }
    }
    return {};
}

} // namespace fareboard::fuzz
