// hy3tool: the fare data converter's program.
#include "Hy3Tool.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A standard stream the tool was started without is held open on /dev/null the wrong way
// round, so the files the tool opens never take its number (a message for standard output
// would land in the fare data file) and a write to it still fails, as on the closed stream.
void holdClosedStandardStreams() {
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        }
    }
}

} // namespace

int main(int argc, char* argv[]) {
    holdClosedStandardStreams();
    QCoreApplication app(argc, argv);
    QFile out;
    QFile err;
    out.open(stdout, QIODevice::WriteOnly);
    err.open(stderr, QIODevice::WriteOnly);
    fareboard::hy3::Hy3Tool tool(out, err);
    return tool.run(app.arguments().mid(1));
}
