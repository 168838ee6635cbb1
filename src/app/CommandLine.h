#pragma once

#include "core/remote/RemoteSession.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace fareboard {

// What the program is asked on its command line: whether to turn the remote on at the start,
// and for whom. Everything else is set in the options.
struct CommandLine {
    std::optional<RemoteScope> remote;
    bool help = false;
    QString error; // what could not be understood; the program then ends

    static CommandLine parse(const QStringList& arguments);
    static QString helpText();
};

} // namespace fareboard
