// PrivateDisplay: an X server of the benchmark's own.
#pragma once

// An X server of the benchmark's own (Xvfb, no window manager, as the start-up benchmark's),
// so that what it types goes to the programs it started and never into the user's session.

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <memory>

namespace fareboard::bench {

class PrivateDisplay {
public:
    // A running server of the given screen ("1280x800x24"), or none where Xvfb cannot start.
    static std::unique_ptr<PrivateDisplay> start(const QString& screen) {
        std::unique_ptr<PrivateDisplay> display(new PrivateDisplay);
        QProcess& server = display->m_server;
        server.setStandardErrorFile(QProcess::nullDevice());
        // The server picks a free display and writes its number once it takes clients.
        server.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                      QStringLiteral("0"), screen, QStringLiteral("-nolisten"),
                      QStringLiteral("tcp")});
        QByteArray number;
        while (!number.contains('\n') && server.waitForReadyRead(kWaitMs)) {
            number += server.readAllStandardOutput();
        }
        bool isNumber = false;
        number.trimmed().toInt(&isNumber);
        if (!isNumber) {
            return nullptr;
        }
        display->m_name = ':' + number.trimmed();
        return display;
    }

    ~PrivateDisplay() {
        m_server.terminate();
        if (!m_server.waitForFinished(kWaitMs)) {
            m_server.kill();
            m_server.waitForFinished(kWaitMs);
        }
    }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // For DISPLAY.
    const QByteArray& name() const { return m_name; }

private:
    static constexpr int kWaitMs = 5000;

    PrivateDisplay() = default;

    QProcess m_server;
    QByteArray m_name;
};

} // namespace fareboard::bench
