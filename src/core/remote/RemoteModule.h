#pragma once

#include "core/remote/RemoteTransport.h"

#include <QString>

#include <optional>

namespace fareboard {

// The remote's server, built as a module of its own (fareboard-remote.so) that the program
// opens when the remote is turned on: a session that never turns it on loads neither Qt
// Network nor Qt WebSockets nor the libraries they bring (Kerberos, libproxy).
struct RemoteModule {
    RemoteModuleTable table;

    // The module for a program in executableFolder; none when it cannot be found or opened.
    // Once opened it stays loaded.
    static std::optional<RemoteModule> open(const QString& executableFolder);
    static std::optional<RemoteModule> openForThisProgram();
};

inline const QString kRemoteModuleFile = QStringLiteral("fareboard-remote.so");

} // namespace fareboard
