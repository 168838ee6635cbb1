// PrivateSessionBus: a D-Bus session bus of the benchmark's own.
#pragma once

// A D-Bus session bus of the benchmark's own, for the programs it starts: without one, Qt
// launches a bus of its own before the first paint (and leaves it running), and with the
// desktop's own, what else runs there would count. Both sides of a comparison get the same.

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>

#include <csignal>
#include <memory>
#include <sys/types.h>
#include <utility>

namespace fareboard::bench {

class PrivateSessionBus {
public:
    // A new bus, or none when dbus-daemon cannot start here.
    static std::unique_ptr<PrivateSessionBus> start() {
        QProcess daemon;
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--fork"),
                      QStringLiteral("--print-address=1"), QStringLiteral("--print-pid=1")});
        if (!daemon.waitForFinished(5000) || daemon.exitStatus() != QProcess::NormalExit ||
            daemon.exitCode() != 0) {
            return nullptr;
        }
        const QList<QByteArray> lines = daemon.readAllStandardOutput().trimmed().split('\n');
        bool isNumber = false;
        const qint64 pid = lines.size() == 2 ? lines[1].trimmed().toLongLong(&isNumber) : 0;
        if (!isNumber || pid <= 0 || lines[0].trimmed().isEmpty()) {
            return nullptr;
        }
        return std::unique_ptr<PrivateSessionBus>(
            new PrivateSessionBus(QString::fromUtf8(lines[0].trimmed()), pid));
    }

    ~PrivateSessionBus() { ::kill(pid_t(m_pid), SIGTERM); }
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // For DBUS_SESSION_BUS_ADDRESS.
    const QString& address() const { return m_address; }

private:
    PrivateSessionBus(QString address, qint64 pid) : m_address(std::move(address)), m_pid(pid) {}

    QString m_address;
    qint64 m_pid;
};

} // namespace fareboard::bench
