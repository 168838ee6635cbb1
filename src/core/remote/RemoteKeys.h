#pragma once

#include "core/rules/PanelControl.h"

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <span>

namespace fareboard {

// A key of the remote: its name in the JSON interface and on the page, the caption the page
// shows (the panel's own), and the panel control it presses.
struct RemoteKey {
    QByteArrayView name;
    QString caption;
    PanelControl control;
};

// Every key of the remote, in the order the state lists them.
std::span<const RemoteKey> remoteKeys();
// The key of that name; none for a name the remote does not have.
std::optional<RemoteKey> remoteKeyNamed(QByteArrayView name);

} // namespace fareboard
