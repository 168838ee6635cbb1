// ToolRunner: one run of the real hy3tool program.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace fareboard::test {

// One run of the real hy3tool program.
struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    QString outText() const { return QString::fromUtf8(out); }
    QString errText() const { return QString::fromUtf8(err); }
};

// Where the tool's standard output goes: read back, a device that is always full, or nowhere
// (the stream closed before the tool starts).
enum class ToolOutput { Captured, Full, Closed };

// Whether file permissions stop the tool as they stop an ordinary user, root included.
enum class ToolPermissions { AsStarted, Enforced };

// Runs the built hy3tool with these arguments in `folder` (the current folder when empty);
// fails the test (qFatal) when it does not start or finish.
ToolRun runHy3Tool(const QStringList& args, const QString& folder = {},
                   ToolOutput output = ToolOutput::Captured,
                   ToolPermissions permissions = ToolPermissions::AsStarted);

} // namespace fareboard::test
