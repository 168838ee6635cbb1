// ToolRun: a command-line tool run with its peak resident memory.
#pragma once

// A run of a command-line tool with its own peak resident memory, for the benchmarks of
// hy3tool.

#include <QByteArray>
#include <QElapsedTimer>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace fareboard::bench {

struct ToolRun {
    int status = -1; // the exit status; -1 when the tool did not end by itself
    double peakMiB = 0;
    double seconds = 0;
};

// Runs `program` with `arguments`, its output thrown away. The child is forked, not spawned: a
// child sharing this process's memory until it execs would count this process's peak as its
// own, so make and let go of large inputs before the first run.
inline ToolRun runTool(const char* program, const std::vector<QByteArray>& arguments) {
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const QByteArray& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.constData()));
    }
    argv.push_back(nullptr);
    QElapsedTimer timer;
    timer.start();
    ToolRun run;
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execv(program, argv.data());
        ::_exit(127);
    }
    rusage usage{};
    int status = 0;
    if (pid > 0 && ::wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status)) {
        run.status = WEXITSTATUS(status);
        run.peakMiB = double(usage.ru_maxrss) / 1024;
    }
    run.seconds = double(timer.nsecsElapsed()) / 1e9;
    return run;
}

} // namespace fareboard::bench
