// ToolRunner: the real hy3tool program run with its output.
#include "ToolRunner.h"

#include "support/ReadPermission.h"

#include <QProcess>

#include <unistd.h>

namespace fareboard::test {

ToolRun runHy3Tool(const QStringList& args, const QString& folder, ToolOutput output,
                   ToolPermissions permissions) {
    QProcess process;
    process.setWorkingDirectory(folder);
    // Writes to /dev/full fail with ENOSPC. The output goes to that device, so ToolRun::out is
    // then empty.
    if (output == ToolOutput::Full) {
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
    }
    // Runs in the child between fork and exec, so the test's own standard output and permissions
    // stay as they are.
    process.setChildProcessModifier([output, permissions] {
        if (output == ToolOutput::Closed) {
            ::close(STDOUT_FILENO);
        }
        if (permissions == ToolPermissions::Enforced) {
            enforcePermissionsInChild();
        }
    });
    process.start(QStringLiteral(HY3TOOL_PATH), args);
    // waitForFinished() is also false when the program did not start. A crash ends the test here
    // as well, so the exit code returned comes from a normal exit.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        qFatal("hy3tool did not finish: %s", qPrintable(process.errorString()));
    }
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace fareboard::test
