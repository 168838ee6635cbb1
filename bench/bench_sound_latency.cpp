// How soon the program is heard, measured from outside through a real sound server: a private
// PulseAudio with a null sink at its default format, whose monitor is recorded. The reference is
// paplay of a WAV timed the same way, from its exec to its first sample heard, taken right
// before each measurement. Announcements: the real program on a private X server, a sample
// route set by keys, then the key of "送り" pressed, timed to the announcement's first sample;
// the first of a process (the speech engine and GStreamer starting with it) and later ones, each
// stopped with "■" before the next. Operation sounds: the program's own sound service in a
// small driver (this executable with --driver) playing the samples' key click (WAV), chime
// (MP3) and step chime (MIDI), timed from SndPlay. Without PulseAudio, nothing is measured.
//
// By hand: build/default/bench/bench_sound_latency [--sounds | --announcements] (it starts its
// own sound server, X server and session bus, and types only into the program it started).
#include "BenchTable.h"
#include "PrivateDisplay.h"
#include "PrivateSessionBus.h"
#include "PrivateSoundServer.h"
#include "XTestTypist.h"
#include "core/platform/ThreadSleeper.h"
#include "media/JapaneseSpeechEngine.h"
#include "media/SystemSoundPlayer.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using fareboard::bench::monotonicNs;
using fareboard::bench::SinkMonitor;

constexpr int kSoundProcesses = 3;
constexpr int kPlaysPerProcess = 4;
constexpr int kProgramProcesses = 4;
constexpr int kPressesPerProcess = 4;
constexpr int kWaitMs = 5000;
constexpr int kHeardWithinMs = 3000;
constexpr int kQuietMs = 150;
// After the start, once the program has painted; then the route's three-second lamp test.
constexpr int kSettleMs = 300;
constexpr int kLampTestMs = 3600;
// The stop key "■" on the control panel (its place in the panel's window) and the keys typed.
constexpr QPoint kStopKey{162, 149};
constexpr uint32_t kReturnKeysym = 0xff0d;
const QString kSamples = QStringLiteral(FAREBOARD_SAMPLES);

// Milliseconds from each start to its first sample heard, with the reference's taken with each.
struct Paired {
    std::vector<double> measured;
    std::vector<double> reference;

    void add(double ms, double referenceMs) {
        if (ms >= 0 && referenceMs > 0) {
            measured.push_back(ms);
            reference.push_back(referenceMs);
        }
    }

    void print(const std::string& figure) const {
        std::vector<double> ratios;
        for (size_t i = 0; i < measured.size(); ++i) {
            ratios.push_back(measured[i] / reference[i]);
        }
        if (ratios.empty()) {
            std::printf("%s: never heard\n", figure.c_str());
            return;
        }
        fareboard::bench::printRow(figure + " (median of " + std::to_string(ratios.size()) + ")",
                                   fareboard::bench::median(measured), "ms",
                                   "paplay of a WAV from exec", fareboard::bench::median(reference),
                                   fareboard::bench::median(ratios));
    }
};

QProcessEnvironment soundEnvironment(const QString& server) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PULSE_SERVER"), server);
    return environment;
}

// A 440 Hz tone of 0.2 s, 16-bit stereo at 44.1 kHz, loud from its first sample.
bool writeTone(const QString& path) {
    constexpr int kRate = 44100;
    constexpr int kFrames = kRate / 5;
    QByteArray samples;
    for (int i = 0; i < kFrames; ++i) {
        const auto value =
            qint16(std::lround(8000 * std::sin(0.5 + 2 * std::numbers::pi * 440 * i / kRate)));
        for (int channel = 0; channel < 2; ++channel) {
            samples.append(reinterpret_cast<const char*>(&value), 2);
        }
    }
    const auto le32 = [](quint32 value) {
        const quint32 le = qToLittleEndian(value);
        return QByteArray(reinterpret_cast<const char*>(&le), 4);
    };
    const auto le16 = [](quint16 value) {
        const quint16 le = qToLittleEndian(value);
        return QByteArray(reinterpret_cast<const char*>(&le), 2);
    };
    const QByteArray wave = "RIFF" + le32(quint32(36 + samples.size())) + "WAVEfmt " + le32(16) +
                            le16(1) + le16(2) + le32(kRate) + le32(kRate * 4) + le16(4) + le16(16) +
                            "data" + le32(quint32(samples.size())) + samples;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(wave) == wave.size() && file.flush() &&
           file.commit();
}

// paplay of the tone, from exec to its first sample heard, in ms; negative when never heard.
double paplayOnce(const QString& server, const QString& tone, SinkMonitor& monitor) {
    if (!monitor.waitForSilence(kQuietMs, kWaitMs)) {
        return -1;
    }
    QProcess player;
    player.setProcessEnvironment(soundEnvironment(server));
    player.setStandardOutputFile(QProcess::nullDevice());
    player.setStandardErrorFile(QProcess::nullDevice());
    const qint64 before = monotonicNs();
    player.start(QStringLiteral("paplay"), {tone});
    const std::optional<qint64> heard = monitor.firstSound(kHeardWithinMs);
    player.waitForFinished(kWaitMs);
    return heard ? double(*heard - before) / 1e6 : -1;
}

// Reads the next line a child wrote; empty when it wrote none in time.
QByteArray lineFrom(QProcess& child) {
    while (!child.canReadLine() && child.waitForReadyRead(kWaitMs)) {
    }
    return child.readLine().trimmed();
}

// The driver: the program's sound service, playing what it is told on stdin ("play PATH",
// "close") and saying when it called SndPlay.
int runDriver(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    fareboard::ThreadSleeper sleeper;
    fareboard::SystemSoundPlayer sound(sleeper, QStringLiteral("bench"));
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QFile commands;
    if (!commands.open(STDIN_FILENO, QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return 1;
    }
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        const QByteArray line = commands.readLine().trimmed();
        if (line.startsWith("play ")) {
            const qint64 called = monotonicNs();
            sound.SndPlay(QString::fromUtf8(line.mid(5)), QStringLiteral("S1"), 0, 0);
            std::printf("played %lld\n", static_cast<long long>(called));
        } else if (line == "close") {
            sound.SndCloseAll();
            std::printf("closed\n");
        } else {
            QCoreApplication::quit();
        }
        std::fflush(stdout);
    });
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

// The speech driver: the program's announcements' engine alone, saying what it is told on
// stdin ("prepare", "speak TEXT", "stop") and when it called speak.
int runSpeechDriver(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::unique_ptr<fareboard::SpeechEngine> engine = fareboard::programSpeechFactory()();
    if (!engine) {
        return 1;
    }
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QFile commands;
    if (!commands.open(STDIN_FILENO, QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return 1;
    }
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        const QByteArray line = commands.readLine().trimmed();
        if (line == "prepare") {
            engine->prepare();
            std::printf("prepared\n");
        } else if (line.startsWith("speak ")) {
            const qint64 called = monotonicNs();
            engine->stop();
            engine->speak(QString::fromUtf8(line.mid(6)));
            std::printf("spoke %lld %lld\n", static_cast<long long>(called),
                        static_cast<long long>(monotonicNs()));
        } else if (line == "stop") {
            engine->stop();
            std::printf("stopped\n");
        } else {
            QCoreApplication::quit();
        }
        std::fflush(stdout);
    });
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

// One driver's plays of a file: the first of its process, then the later ones.
void playInDriver(const QString& server, const QString& tone, const QString& file,
                  SinkMonitor& monitor, Paired& first, Paired& later) {
    QProcess driver;
    driver.setProcessEnvironment(soundEnvironment(server));
    driver.setStandardErrorFile(QProcess::nullDevice());
    driver.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--driver")});
    if (lineFrom(driver) != "ready") {
        return;
    }
    for (int play = 0; play < kPlaysPerProcess; ++play) {
        const double reference = paplayOnce(server, tone, monitor);
        monitor.waitForSilence(kQuietMs, kWaitMs);
        driver.write("play " + QFile::encodeName(file) + '\n');
        const QList<QByteArray> played = lineFrom(driver).split(' ');
        const std::optional<qint64> heard = monitor.firstSound(kHeardWithinMs);
        driver.write("close\n");
        lineFrom(driver);
        if (played.size() == 2 && heard) {
            (play == 0 ? first : later)
                .add(double(*heard - played[1].toLongLong()) / 1e6, reference);
        }
    }
    driver.closeWriteChannel();
    if (!driver.waitForFinished(kWaitMs)) {
        driver.kill();
        driver.waitForFinished(kWaitMs);
    }
}

void measureSounds(const QString& server, const QString& tone, SinkMonitor& monitor) {
    const struct {
        const char* kind;
        const char* file;
    } sounds[] = {{"WAV key click", "click.wav"},
                  {"MP3 chime", "chime.mp3"},
                  {"MIDI step chime", "step.mid"}};
    for (const auto& sound : sounds) {
        Paired first;
        Paired later;
        const QString file = kSamples + QStringLiteral("/sounds/") + QLatin1String(sound.file);
        for (int process = 0; process < kSoundProcesses; ++process) {
            playInDriver(server, tone, file, monitor, first, later);
        }
        const std::string what = std::string("SndPlay to the first sample heard, ") + sound.kind;
        first.print(what + ", first of a process");
        later.print(what + ", later ones");
    }
}

// The program as a new user starts it on the given display, up and showing; none when it did
// not paint.
bool startProgram(QProcess& program, const QString& model, const QProcessEnvironment& base) {
    program.setProcessEnvironment(base);
    program.setWorkingDirectory(kSamples);
    program.setStandardErrorFile(QProcess::nullDevice());
    program.start(model, {});
    return lineFrom(program).startsWith("first-paint");
}

void endProgram(QProcess& program) {
    program.kill();
    program.waitForFinished(kWaitMs);
}

// Route 12 from its first section: "系統" 1 2, "区間" 1, "リセット", and its lamp test.
bool setRoute(fareboard::bench::XTestTypist& typist) {
    for (const uint32_t keysym : {uint32_t('k'), uint32_t('1'), uint32_t('2'), uint32_t('s'),
                                  uint32_t('1'), kReturnKeysym}) {
        if (!typist.key(keysym)) {
            return false;
        }
    }
    QThread::msleep(kLampTestMs);
    return true;
}

void measureAnnouncements(const QString& server, const QString& tone, SinkMonitor& monitor) {
    const std::unique_ptr<fareboard::bench::PrivateDisplay> display =
        fareboard::bench::PrivateDisplay::start(QStringLiteral("1280x800x24"));
    std::unique_ptr<fareboard::bench::XTestTypist> typist =
        display ? fareboard::bench::XTestTypist::connect(display->name()) : nullptr;
    if (!typist) {
        std::printf("no private X server with XTest (Xvfb): the announcements not measured\n");
        return;
    }
    const std::unique_ptr<fareboard::bench::PrivateSessionBus> bus =
        fareboard::bench::PrivateSessionBus::start();
    QTemporaryDir scratch;
    const QString model = scratch.filePath(QStringLiteral("517"));
    QFile::link(QStringLiteral(FAREBOARD_PROGRAM), model);
    QProcessEnvironment environment = soundEnvironment(server);
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display->name()));
    environment.insert(QStringLiteral("HOME"), scratch.path());
    environment.insert(QStringLiteral("FAREBOARD_STARTUP_TRACE"), QStringLiteral("1"));
    environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (bus) {
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus->address());
    }
    Paired first;
    Paired later;
    for (int process = 0; process < kProgramProcesses; ++process) {
        QProcess program;
        if (!startProgram(program, model, environment)) {
            std::printf("the program did not start on the private X server\n");
            return;
        }
        QThread::msleep(kSettleMs);
        const std::optional<QRect> panel = typist->windowNamed("集中操作盤");
        if (!panel || !setRoute(*typist)) {
            std::printf("the control panel could not be typed into\n");
            endProgram(program);
            return;
        }
        for (int press = 0; press < kPressesPerProcess; ++press) {
            const double reference = paplayOnce(server, tone, monitor);
            monitor.waitForSilence(kQuietMs, kWaitMs);
            const qint64 pressed = monotonicNs();
            typist->key('n');
            const std::optional<qint64> heard = monitor.firstSound(kHeardWithinMs);
            typist->click(panel->topLeft() + kStopKey);
            if (heard) {
                (press == 0 ? first : later).add(double(*heard - pressed) / 1e6, reference);
            }
        }
        endProgram(program);
    }
    first.print("key of \"送り\" to the announcement's first sample heard, first of a process");
    later.print("key of \"送り\" to the announcement's first sample heard, later ones");
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && QByteArray(argv[1]) == "--driver") {
        return runDriver(argc, argv);
    }
    if (argc > 1 && QByteArray(argv[1]) == "--speech-driver") {
        return runSpeechDriver(argc, argv);
    }
    QCoreApplication app(argc, argv);
    QString failure;
    const std::unique_ptr<fareboard::bench::PrivateSoundServer> server =
        fareboard::bench::PrivateSoundServer::start(failure);
    if (!server) {
        std::printf("PulseAudio cannot start here (%s): nothing measured\n", qPrintable(failure));
        return 0;
    }
    SinkMonitor monitor(server->address());
    QTemporaryDir scratch;
    const QString tone = scratch.filePath(QStringLiteral("tone.wav"));
    if (!writeTone(tone) || !monitor.waitForSilence(kQuietMs, kWaitMs)) {
        std::printf("the sink's monitor cannot be recorded (parec): nothing measured\n");
        return 0;
    }
    // By hand, one half alone: --sounds or --announcements.
    const QStringList only = app.arguments().mid(1);
    if (only.isEmpty() || only.contains(QStringLiteral("--sounds"))) {
        measureSounds(server->address(), tone, monitor);
    }
    if (only.isEmpty() || only.contains(QStringLiteral("--announcements"))) {
        measureAnnouncements(server->address(), tone, monitor);
    }
    return 0;
}
