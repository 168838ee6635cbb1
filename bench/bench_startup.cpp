// The program started as a user starts it, against a bare Qt window of the board's size
// started the same way on the same display: the time from exec to the board's first paint,
// and the resident memory 3 s after the start. The two start in turn, each on a display that
// has settled after the previous one ended; medians of the pairs are printed.
#include "BenchTable.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

using fareboard::bench::median;
using fareboard::bench::printRow;

constexpr int kStartPairs = 15;
constexpr int kMemoryPairs = 10;
constexpr int kMemoryWaitMs = 3000;
constexpr int kStartTimeoutMs = 20000;
// A start that follows the end of another at once is held up by it (here by about 20 ms, the
// same for either program), which would hide part of the difference: each start waits this
// long after the previous program ended.
constexpr int kSettleMs = 200;

qint64 monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// A program to start: the executable, the folder it starts in, and its environment.
struct Launch {
    QString program;
    QString folder;
    QProcessEnvironment environment;
};

void start(QProcess& process, const Launch& launch) {
    process.setProcessEnvironment(launch.environment);
    process.setWorkingDirectory(launch.folder);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(launch.program, {});
}

void stop(QProcess& process) {
    process.kill();
    process.waitForFinished(kStartTimeoutMs);
    QThread::msleep(kSettleMs);
}

// Milliseconds from the start to the first paint the program reports; negative when it
// reported none.
double msToFirstPaint(const Launch& launch) {
    QProcess process;
    const qint64 before = monotonicNs();
    start(process, launch);
    QByteArray output;
    while (!output.contains('\n') && process.waitForReadyRead(kStartTimeoutMs)) {
        output += process.readAllStandardOutput();
    }
    stop(process);
    const QList<QByteArray> words = output.trimmed().split(' ');
    if (words.size() != 2 || words[0] != "first-paint") {
        return -1;
    }
    return double(words[1].toLongLong() - before) / 1e6;
}

// The resident memory of a running process, in MiB, from its status in /proc.
double residentMiB(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
        }
    }
    return -1;
}

// This build installed into a scratch prefix, started as its menu entry starts it: in the
// user's home, not the samples' folder. Empty when installing failed.
std::optional<Launch> installedProgram(const QTemporaryDir& scratch, const Launch& program) {
    const QString prefix = scratch.filePath(QStringLiteral("prefix"));
    QProcess install;
    install.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    install.setStandardOutputFile(QProcess::nullDevice());
    install.start(QStringLiteral(CMAKE_COMMAND_PATH),
                  {QStringLiteral("--install"), QStringLiteral(FAREBOARD_BUILD_DIR),
                   QStringLiteral("--prefix"), prefix});
    if (!install.waitForFinished(kStartTimeoutMs) || install.exitCode() != 0) {
        return std::nullopt;
    }
    return Launch{prefix + QStringLiteral("/bin/fareboard"),
                  program.environment.value(QStringLiteral("HOME")), program.environment};
}

void printInstalledStart(const std::optional<Launch>& installed, const Launch& bare) {
    if (!installed) {
        std::printf("bench_startup: this build could not be installed, its start not measured\n");
        return;
    }
    std::vector<double> installedStarts;
    std::vector<double> bareStarts;
    for (int i = 0; i < kStartPairs; ++i) {
        installedStarts.push_back(msToFirstPaint(*installed));
        bareStarts.push_back(msToFirstPaint(bare));
        if (installedStarts.back() < 0 || bareStarts.back() < 0) {
            std::printf("bench_startup: an installed start reported no first paint\n");
            return;
        }
    }
    printRow("installed program from its menu entry, exec to the board's first paint (median of " +
                 std::to_string(kStartPairs) + ")",
             median(installedStarts), "ms", "a bare window of its size", median(bareStarts));
}

} // namespace

int main() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::printf("bench_startup: no X display, nothing measured\n");
        return 0;
    }
    // The program as a new user starts it: a model named by a link beside which there is no
    // settings file yet, started in the samples' folder, with a home of its own.
    QTemporaryDir scratch;
    const QString model = scratch.filePath(QStringLiteral("517"));
    QFile::link(QStringLiteral(FAREBOARD_PROGRAM), model);
    QDir(scratch.path()).mkpath(QStringLiteral("home"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FAREBOARD_STARTUP_TRACE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("HOME"), scratch.filePath(QStringLiteral("home")));
    environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    const Launch program{model, QStringLiteral(FAREBOARD_SAMPLES), environment};
    const Launch bare{QStringLiteral(BARE_WINDOW), scratch.path(), environment};

    std::vector<double> programStarts;
    std::vector<double> bareStarts;
    for (int i = 0; i < kStartPairs; ++i) {
        programStarts.push_back(msToFirstPaint(program));
        bareStarts.push_back(msToFirstPaint(bare));
        if (programStarts.back() < 0 || bareStarts.back() < 0) {
            std::printf("bench_startup: a start reported no first paint\n");
            return 1;
        }
    }
    printRow("exec to the board's first paint (median of " + std::to_string(kStartPairs) + ")",
             median(programStarts), "ms", "a bare window of its size", median(bareStarts));
    printInstalledStart(installedProgram(scratch, program), bare);

    std::vector<double> programMemory;
    std::vector<double> bareMemory;
    for (int i = 0; i < kMemoryPairs; ++i) {
        QProcess programProcess;
        QProcess bareProcess;
        start(programProcess, program);
        start(bareProcess, bare);
        programProcess.waitForStarted();
        bareProcess.waitForStarted();
        QThread::msleep(kMemoryWaitMs);
        programMemory.push_back(residentMiB(programProcess.processId()));
        bareMemory.push_back(residentMiB(bareProcess.processId()));
        stop(programProcess);
        stop(bareProcess);
    }
    printRow("resident memory 3 s after the start (median of " + std::to_string(kMemoryPairs) + ")",
             median(programMemory), "MiB", "a bare window of its size", median(bareMemory));
    return 0;
}
