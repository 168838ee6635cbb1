// PrivateSoundServer, SinkMonitor: a PulseAudio of the benchmark's own, its sink recorded.
#pragma once

// A PulseAudio server of the benchmark's own, with one null sink at the server's default format
// (16-bit stereo at 44.1 kHz) and a socket in a scratch folder, and a recording of that sink's
// monitor: what any program plays there can be timed from outside, to the first sample it
// makes heard.

#include "BenchTable.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace fareboard::bench {

class PrivateSoundServer {
public:
    // A running server, or none, with why in `failure`.
    static std::unique_ptr<PrivateSoundServer> start(QString& failure) {
        std::unique_ptr<PrivateSoundServer> server(new PrivateSoundServer);
        if (!server->m_folder.isValid() || !QDir().mkpath(server->runtimeFolder())) {
            failure = QStringLiteral("no scratch folder");
            return nullptr;
        }
        QFile(server->runtimeFolder())
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString script = server->m_folder.filePath(QStringLiteral("server.pa"));
        if (!writeScript(script, server->socket())) {
            failure = QStringLiteral("its script could not be written");
            return nullptr;
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), server->m_folder.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), server->runtimeFolder());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), server->m_folder.path());
        // Nothing of the desktop's: no display to launch a bus through, no bus of its own.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + server->m_folder.filePath("no-bus"));
        server->m_daemon.setProcessEnvironment(environment);
        server->m_daemon.setStandardOutputFile(QProcess::nullDevice());
        server->m_daemon.setStandardErrorFile(server->m_folder.filePath(QStringLiteral("log")));
        server->m_daemon.start(QStringLiteral("pulseaudio"),
                               {QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
                                QStringLiteral("-F"), script, QStringLiteral("--exit-idle-time=-1"),
                                QStringLiteral("--use-pid-file=no"),
                                QStringLiteral("--log-target=stderr")});
        if (!server->m_daemon.waitForStarted(kWaitMs)) {
            failure = QStringLiteral("pulseaudio is not installed");
            return nullptr;
        }
        if (!server->answers()) {
            failure = QStringLiteral("pulseaudio did not come up");
            return nullptr;
        }
        return server;
    }

    ~PrivateSoundServer() {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(kWaitMs)) {
            m_daemon.kill();
            m_daemon.waitForFinished(kWaitMs);
        }
    }
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    // For PULSE_SERVER, in every client's environment.
    QString address() const { return QStringLiteral("unix:") + socket(); }
    static QString sinkMonitor() { return QStringLiteral("bench.monitor"); }

private:
    static constexpr int kWaitMs = 5000;

    PrivateSoundServer() = default;

    QString runtimeFolder() const { return m_folder.filePath(QStringLiteral("runtime")); }
    QString socket() const { return m_folder.filePath(QStringLiteral("native")); }

    static bool writeScript(const QString& path, const QString& socket) {
        QSaveFile file(path);
        const QByteArray script = "load-module module-null-sink sink_name=bench\n"
                                  "load-module module-native-protocol-unix auth-anonymous=1 "
                                  "socket=" +
                                  QFile::encodeName(socket) +
                                  "\n"
                                  "set-default-sink bench\n";
        return file.open(QIODevice::WriteOnly) && file.write(script) == script.size() &&
               file.flush() && file.commit();
    }

    // Whether the server takes clients, asked until it does or has ended.
    bool answers() {
        for (int tries = 0; tries < kWaitMs / 50; ++tries) {
            if (m_daemon.state() != QProcess::Running) {
                return false;
            }
            QProcess info;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("PULSE_SERVER"), address());
            info.setProcessEnvironment(environment);
            info.start(QStringLiteral("pactl"), {QStringLiteral("info")});
            if (info.waitForFinished(kWaitMs) && info.exitStatus() == QProcess::NormalExit &&
                info.exitCode() == 0) {
                return true;
            }
            QThread::msleep(50);
        }
        return false;
    }

    QTemporaryDir m_folder;
    QProcess m_daemon;
};

// parec recording the sink's monitor in blocks of about 2 ms. A sample's time is the time its
// block came, less the samples after it in the block.
class SinkMonitor {
public:
    explicit SinkMonitor(const QString& server) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PULSE_SERVER"), server);
        m_recorder.setProcessEnvironment(environment);
        m_recorder.setStandardErrorFile(QProcess::nullDevice());
        m_recorder.start(QStringLiteral("parec"),
                         {QStringLiteral("--device=") + PrivateSoundServer::sinkMonitor(),
                          QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                          QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--channels=2"),
                          QStringLiteral("--latency-msec=2")});
    }
    ~SinkMonitor() {
        m_recorder.kill();
        m_recorder.waitForFinished();
    }
    SinkMonitor(const SinkMonitor&) = delete;
    SinkMonitor& operator=(const SinkMonitor&) = delete;

    // Waits until the monitor has been silent for `quietMs` while it kept coming; false when
    // that did not happen within `timeoutMs`. The first call also waits for the recording to
    // begin, which takes the server up to a second.
    bool waitForSilence(int quietMs, int timeoutMs) {
        const qint64 end = monotonicNs() + qint64(timeoutMs) * 1000000;
        qint64 quietSince = monotonicNs();
        while (monotonicNs() < end) {
            const std::optional<Block> block = nextBlock(end);
            if (!block) {
                return false;
            }
            if (block->firstSound) {
                quietSince = block->arrived;
            } else if (block->arrived - quietSince >= qint64(quietMs) * 1000000) {
                return true;
            }
        }
        return false;
    }

    // The time of the first sample heard (monotonic, ns) among those that come within
    // `timeoutMs`; none when all were silent.
    std::optional<qint64> firstSound(int timeoutMs) {
        const qint64 end = monotonicNs() + qint64(timeoutMs) * 1000000;
        while (monotonicNs() < end) {
            const std::optional<Block> block = nextBlock(end);
            if (!block) {
                return std::nullopt;
            }
            if (block->firstSound) {
                return block->firstSound;
            }
        }
        return std::nullopt;
    }

    bool isRecording() const { return m_recorder.state() == QProcess::Running; }

private:
    static constexpr int kRate = 44100;
    static constexpr int kFrameBytes = 4;
    // Heard: above -54 dBFS, clear of any dither or rounding at the start of a stream.
    static constexpr int kHeard = 64;

    struct Block {
        qint64 arrived = 0;
        std::optional<qint64> firstSound; // when its first sample heard was made
    };

    std::optional<Block> nextBlock(qint64 end) {
        while (m_recorder.bytesAvailable() < kFrameBytes) {
            const qint64 left = (end - monotonicNs()) / 1000000;
            if (left <= 0 || !m_recorder.waitForReadyRead(int(left))) {
                return std::nullopt;
            }
        }
        Block block{monotonicNs(), std::nullopt};
        const qint64 frames = m_recorder.bytesAvailable() / kFrameBytes;
        const QByteArray data = m_recorder.read(frames * kFrameBytes);
        const auto* samples = reinterpret_cast<const int16_t*>(data.constData());
        for (qint64 i = 0; i < frames * 2; ++i) {
            if (std::abs(int(samples[i])) >= kHeard) {
                const qint64 framesAfter = frames - i / 2;
                block.firstSound = block.arrived - framesAfter * 1000000000LL / kRate;
                break;
            }
        }
        return block;
    }

    QProcess m_recorder;
};

} // namespace fareboard::bench
