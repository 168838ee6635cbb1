#include "ToolRunner.h"

#include <QProcess>

namespace fareboard::test {

ToolRun runHy3Tool(const QStringList& args, const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(HY3TOOL_PATH), args);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        qFatal("hy3tool did not finish: %s", qPrintable(process.errorString()));
    }
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace fareboard::test
