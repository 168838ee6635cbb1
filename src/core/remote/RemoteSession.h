#pragma once

#include "core/remote/RemoteRequestFate.h"
#include "core/remote/RemoteService.h"
#include "core/remote/RemoteTransport.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace fareboard {

class RemoteBoard;

// Who can reach the remote: this computer alone (127.0.0.1), or also the devices on the
// networks it is on, a separate choice of the user's.
enum class RemoteScope { ThisComputer, LocalNetwork };

// The port the remote asks for first, so that its address stays the same from start to start
// but for the token; when another program has it, a free one is taken.
inline constexpr uint16_t kDefaultRemotePort = 8740;

// Why the local network cannot be chosen.
inline const QString kNoNetworkText =
    QStringLiteral("このコンピューターはどのネットワークにもつながっていません。");

// Who may ask, for a remote listening at `port`: the token, and the addresses a request may
// name in its Host: 127.0.0.1 and localhost, and with the local network each of the machine's
// own addresses there.
RemoteAccess remoteAccessFor(RemoteScope scope, uint16_t port, const QStringList& networkAddresses,
                             const QByteArray& token);

// A running remote: its server listening, its service answering, with this start's token.
class RemoteSession {
public:
    // Starts a remote with a new token; none, with the reason in `error`, when the module
    // cannot be opened, nothing can listen, or the local network is asked for and the machine
    // is on none.
    static std::unique_ptr<RemoteSession> start(const RemoteModuleTable& module, RemoteBoard& board,
                                                RemoteScope scope, uint16_t port, QString& error);
    ~RemoteSession();

    RemoteScope scope() const { return m_scope; }
    RemoteService& service() { return *m_service; }
    uint16_t port() const { return m_transport->port(); }
    // The phone's page and the mirror, with the token: what the QR code and the window show.
    QUrl pageUrl() const;
    QUrl mirrorUrl() const;

private:
    RemoteSession(RemoteScope scope, QString host) : m_scope(scope), m_host(std::move(host)) {}
    QUrl urlOf(const QString& path) const;

    RemoteScope m_scope;
    QString m_host; // the address the URLs name
    // The transport calls the service: it goes first.
    std::unique_ptr<RemoteService> m_service;
    std::unique_ptr<RemoteTransport> m_transport;
};

} // namespace fareboard
