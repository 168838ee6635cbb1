// The program started as a user starts it, against the honest floor (bench/text_floor.cpp: its
// two windows, in its order, with the texts they show in the same fonts, drawn straight with
// QPainter) and against a bare Qt window of the board's size, all built with the same flags and
// started the same way on the same display and the same private session bus: the time from
// exec to the board's first paint, and the resident memory and CPU time 3 s after the start. Each
// start waits for the display to settle after the previous program ended; the programs take turns,
// and the ratios printed are medians of the ratios of the starts of each round.
#include "BenchTable.h"
#include "PrivateSessionBus.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using fareboard::bench::median;
using fareboard::bench::monotonicNs;
using fareboard::bench::printRow;

constexpr int kRounds = 12;
constexpr int kBareMemoryEvery = 3;
constexpr int kInstalledRounds = 7;
constexpr int kMemoryAfterMs = 3000;
constexpr int kStartTimeoutMs = 20000;
// A start that follows the end of another at once is held up by it (here by about 20 ms, the
// same for either program), which would hide part of the difference: each start waits this
// long after the previous program ended.
constexpr int kSettleMs = 200;

// A program to start: the executable, the folder it starts in, and its environment.
struct Launch {
    QString program;
    QString folder;
    QProcessEnvironment environment;
};

// What one start measured: the milliseconds from exec to the first paint the program reported,
// and 3 s after exec its resident memory in MiB and the CPU time its threads had run in ms
// (negative when not asked for or not known).
struct Start {
    double firstPaintMs = 0;
    double residentMiB = -1;
    double cpuMs = -1;
};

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

// The CPU time the threads of a running process have had, in ms, from the scheduler's account
// of each (a kernel without it gives none): less moved by a busy machine than the wall clock.
double cpuMs(qint64 pid) {
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    double sum = 0;
    bool found = false;
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile sched(tasks.filePath(task + QStringLiteral("/sched")));
        if (!sched.open(QIODevice::ReadOnly)) {
            continue;
        }
        for (const QByteArray& line : sched.readAll().split('\n')) {
            if (line.startsWith("se.sum_exec_runtime")) {
                sum += line.mid(line.indexOf(':') + 1).trimmed().toDouble();
                found = true;
            }
        }
    }
    return found ? sum : -1;
}

// Starts the program, waits for its first paint (and for its memory 3 s after exec), ends it
// and lets the display settle. None when it reported no first paint.
std::optional<Start> startOnce(const Launch& launch, bool withMemory) {
    QProcess process;
    process.setProcessEnvironment(launch.environment);
    process.setWorkingDirectory(launch.folder);
    process.setStandardErrorFile(QProcess::nullDevice());
    const qint64 before = monotonicNs();
    process.start(launch.program, {});
    QByteArray output;
    while (!output.contains('\n') && process.waitForReadyRead(kStartTimeoutMs)) {
        output += process.readAllStandardOutput();
    }
    std::optional<Start> start;
    const QList<QByteArray> words = output.trimmed().split(' ');
    if (words.size() == 2 && words[0] == "first-paint") {
        start = Start{double(words[1].toLongLong() - before) / 1e6};
        if (withMemory) {
            const qint64 memoryAt = before + qint64(kMemoryAfterMs) * 1000000;
            QThread::usleep(std::max<qint64>(0, memoryAt - monotonicNs()) / 1000);
            start->residentMiB = residentMiB(process.processId());
            start->cpuMs = cpuMs(process.processId());
        }
    }
    process.kill();
    process.waitForFinished(kStartTimeoutMs);
    QThread::msleep(kSettleMs);
    return start;
}

// A program to start in turn with others, and in which rounds its memory is measured too: the
// wait for it is most of a round's time, and a bare window's memory hardly moves.
struct Side {
    Launch launch;
    int memoryEvery = 0; // every n-th round; 0: never
};

// The starts of the program and of its references, taken in turn round by round.
struct Rounds {
    std::vector<std::vector<Start>> starts; // starts[side][round]
    bool complete = true;
};

Rounds takeTurns(const std::vector<Side>& sides, int rounds) {
    Rounds taken;
    taken.starts.resize(sides.size());
    for (int round = 0; round < rounds && taken.complete; ++round) {
        for (size_t side = 0; side < sides.size(); ++side) {
            const int every = sides[side].memoryEvery;
            const std::optional<Start> start =
                startOnce(sides[side].launch, every > 0 && round % every == 0);
            if (!start) {
                taken.complete = false;
                break;
            }
            taken.starts[side].push_back(*start);
        }
    }
    return taken;
}

// One row: the median of the program's figures, of the reference's, and of the ratios of the
// two in each round.
void printPairedRow(const std::string& figure, const std::vector<Start>& program,
                    const std::vector<Start>& reference, double Start::*value,
                    const std::string& unit, const std::string& against) {
    std::vector<double> programValues;
    std::vector<double> referenceValues;
    std::vector<double> ratios;
    for (size_t i = 0; i < program.size() && i < reference.size(); ++i) {
        if (program[i].*value < 0 || reference[i].*value < 0) {
            continue;
        }
        programValues.push_back(program[i].*value);
        referenceValues.push_back(reference[i].*value);
        ratios.push_back(reference[i].*value > 0 ? program[i].*value / reference[i].*value : 0);
    }
    if (ratios.empty()) {
        std::printf("%s: not known here\n", figure.c_str());
        return;
    }
    printRow(figure + " (median of " + std::to_string(ratios.size()) + " pairs)",
             median(programValues), unit, against, median(referenceValues), median(ratios));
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

const std::string kFloor = "the text floor";
const std::string kBare = "a bare window of its size";

} // namespace

int main() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::printf("no X display, nothing measured\n");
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
    const std::unique_ptr<fareboard::bench::PrivateSessionBus> bus =
        fareboard::bench::PrivateSessionBus::start();
    if (bus) {
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus->address());
    } else {
        std::printf("dbus-daemon cannot start a session bus here: the programs run without one, "
                    "and Qt's own launch of a bus counts in every start\n");
    }
    const Launch program{model, QStringLiteral(FAREBOARD_SAMPLES), environment};
    const Launch floor{QStringLiteral(TEXT_FLOOR), scratch.path(), environment};
    const Launch bare{QStringLiteral(BARE_WINDOW), scratch.path(), environment};

    // A first start of each brings their files into the page cache and the bus's services up.
    if (!takeTurns({{program}, {floor}, {bare}}, 1).complete) {
        std::printf("a start reported no first paint\n");
        return 1;
    }
    const Rounds rounds = takeTurns({{program, 1}, {floor, 1}, {bare, kBareMemoryEvery}}, kRounds);
    if (!rounds.complete) {
        std::printf("a start reported no first paint\n");
        return 1;
    }
    const std::string paint = "exec to the board's first paint";
    const std::string memory = "resident memory 3 s after the start";
    printPairedRow(paint, rounds.starts[0], rounds.starts[1], &Start::firstPaintMs, "ms", kFloor);
    printPairedRow(paint, rounds.starts[0], rounds.starts[2], &Start::firstPaintMs, "ms", kBare);
    printPairedRow(memory, rounds.starts[0], rounds.starts[1], &Start::residentMiB, "MiB", kFloor);
    printPairedRow(memory, rounds.starts[0], rounds.starts[2], &Start::residentMiB, "MiB", kBare);
    printPairedRow("CPU time of every thread 3 s after the start", rounds.starts[0],
                   rounds.starts[1], &Start::cpuMs, "ms", kFloor);

    const std::optional<Launch> installed = installedProgram(scratch, program);
    if (!installed) {
        std::printf("this build could not be installed, its start not measured\n");
        return 0;
    }
    const Rounds installedRounds = takeTurns({{*installed}, {floor}}, kInstalledRounds);
    if (!installedRounds.complete) {
        std::printf("an installed start reported no first paint\n");
        return 0;
    }
    printPairedRow("installed program from its menu entry, " + paint, installedRounds.starts[0],
                   installedRounds.starts[1], &Start::firstPaintMs, "ms", kFloor);
    return 0;
}
