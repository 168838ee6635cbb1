/*
 * Starts a remote by pairing a service, which answers requests, with a transport obtained from the
 * module, and builds the URLs that lead to it. The two depend on each other: the transport needs
 * the service as its handler before it can listen, while the service's access list needs the port
 * the transport ends up with. So start() makes the service, listens, and only then gives it its
 * access and transport. The session owns both, and its URLs read the port and token back from
 * them.
 */
#include "core/remote/RemoteSession.h"

#include "core/remote/RemoteToken.h"

#include <QUrlQuery>

namespace fareboard {

namespace {

const QString kLoopback = QStringLiteral("127.0.0.1");
const QString kEveryNetwork = QStringLiteral("0.0.0.0");

QByteArray hostAndPort(const QString& host, uint16_t port) {
    return (host + u':' + QString::number(port)).toLatin1().toLower();
}

} // namespace

RemoteAccess remoteAccessFor(RemoteScope scope, uint16_t port, const QStringList& networkAddresses,
                             const QByteArray& token) {
    RemoteAccess access{
        token, {hostAndPort(kLoopback, port), hostAndPort(QStringLiteral("localhost"), port)}};
    // networkAddresses counts only for this scope; start() passes the list in either case.
    if (scope == RemoteScope::LocalNetwork) {
        for (const QString& address : networkAddresses) {
            access.hosts.append(hostAndPort(address, port));
        }
    }
    return access;
}

std::unique_ptr<RemoteSession> RemoteSession::start(const RemoteModuleTable& module,
                                                    RemoteBoard& board, RemoteScope scope,
                                                    uint16_t port, QString& error) {
    RemoteListening listening;
    listening.address = scope == RemoteScope::LocalNetwork ? kEveryNetwork : kLoopback;
    listening.port = port;
    // The access stays empty until the port is known, and is replaced below once the transport
    // listens.
    auto service = std::make_unique<RemoteService>(board, RemoteAccess{});
    std::unique_ptr<RemoteTransport> transport = module.listen(listening, *service, error);
    // When 8740 cannot be had, the second try asks for port 0, a free one. A caller that passed 0
    // has already asked for that, so nothing is tried again.
    if (!transport && port != 0) {
        listening.port = 0;
        transport = module.listen(listening, *service, error);
    }
    if (!transport) {
        return nullptr;
    }
    const QStringList networks = transport->networkAddresses();
    // Returning here destroys the locals in reverse order, the transport before the service it
    // calls, as the destructor does.
    if (scope == RemoteScope::LocalNetwork && networks.isEmpty()) {
        error = kNoNetworkText;
        return nullptr;
    }
    std::unique_ptr<RemoteSession> session(new RemoteSession(
        scope, scope == RemoteScope::LocalNetwork ? networks.front() : kLoopback));
    // Takes the port from the transport, since the fallback above may have landed on another than
    // the one asked for.
    service->setAccess(remoteAccessFor(scope, transport->port(), networks, makeRemoteToken()));
    service->setTransport(transport.get());
    session->m_service = std::move(service);
    session->m_transport = std::move(transport);
    return session;
}

// The transport goes before the service it calls.
RemoteSession::~RemoteSession() {
    m_transport.reset();
}

// Dereferences both members, so it needs a session completed by start(). The token's URL-safe
// base64 goes into the query without escaping.
QUrl RemoteSession::urlOf(const QString& path) const {
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(m_host);
    url.setPort(m_transport->port());
    url.setPath(path);
    url.setQuery(QStringLiteral("token=") + QString::fromLatin1(m_service->access().token));
    return url;
}

QUrl RemoteSession::pageUrl() const {
    return urlOf(QStringLiteral("/"));
}

QUrl RemoteSession::mirrorUrl() const {
    return urlOf(QStringLiteral("/mirror"));
}

} // namespace fareboard
