/*
 * Turns the argument list into a CommandLine value and supplies the usage text; parsing only
 * records what was asked, and acting on it is left to the caller.
 */
#include "app/CommandLine.h"

namespace fareboard {

namespace {

const QString kRemote = QStringLiteral("--remote");
const QString kRemoteLan = QStringLiteral("--remote-lan");
const QString kHelp = QStringLiteral("--help");

} // namespace

CommandLine CommandLine::parse(const QStringList& arguments) {
    CommandLine line;
    for (const QString& argument : arguments.mid(1)) {
        if (argument == kRemote && !line.remote) {
            line.remote = RemoteScope::ThisComputer;
        } else if (argument == kRemoteLan) {
            // Replaces a narrower scope, so --remote and --remote-lan together give LocalNetwork
            // in either order.
            line.remote = RemoteScope::LocalNetwork;
        } else if (argument == kRemote) {
            // A scope is already set here; without this branch a repeated --remote would be
            // reported as unknown.
            continue;
        } else if (argument == kHelp || argument == QStringLiteral("-h")) {
            line.help = true;
        } else {
            // The first unknown argument ends the parse, with what was read before it kept.
            line.error = QStringLiteral("分からない指定です: ") + argument;
            return line;
        }
    }
    return line;
}

QString CommandLine::helpText() {
    return QStringLiteral("使い方: fareboard [--remote | --remote-lan]\n"
                          "  --remote      リモート操作を開始する (このコンピューターからだけ)\n"
                          "  --remote-lan  リモート操作を同じネットワークの機器にも開く\n"
                          "                (見た人は誰でも操作できます。暗号化されません)\n"
                          "  --help        この説明\n");
}

} // namespace fareboard
