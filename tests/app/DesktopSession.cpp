// DesktopSession: programs started, found and typed into on the test's X server.
#include "DesktopSession.h"

#include "operation/frmCtlTexts.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <QtDebug>

namespace fareboard::test {

namespace {

// Limits each single wait. In waitForLine it starts anew whenever output arrives, so a program
// that keeps printing can be read for longer.
constexpr int kProcessTimeoutMs = 30000;
constexpr int kLookAgainMs = 50;

} // namespace

// An exit code of -1 stands for a program that did not start, crashed or ran out of time; the
// output read until then is still returned.
Run run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(kProcessTimeoutMs) ||
        process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        // Waits for the killed process to be gone, so that its last output is in the buffer and no
        // running process is destroyed.
        process.waitForFinished();
        return {-1, QString::fromLocal8Bit(process.readAll())};
    }
    return {process.exitCode(), QString::fromLocal8Bit(process.readAll())};
}

// The program must already be running, or the loop ends at once with false. Lines after the wanted
// one stay unread for the next call.
bool waitForLine(QProcess& program, const std::function<bool(const QString&)>& wanted) {
    QStringList seen;
    while (program.state() == QProcess::Running) {
        // Lines already buffered are used up before waiting, because the wait below returns only
        // for new data.
        while (program.canReadLine()) {
            seen.append(QString::fromUtf8(program.readLine()).chopped(1));
            if (wanted(seen.last())) {
                return true;
            }
        }
        if (!program.waitForReadyRead(kProcessTimeoutMs)) {
            break;
        }
    }
    qWarning().noquote() << "read:" << seen.join(u'\n');
    return false;
}

bool canTypeIntoPrograms() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") &&
           !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

// A command that succeeds without printing gives an empty answer too, so callers cannot tell it
// from a failure.
QString xdotool(const QStringList& arguments) {
    const Run result = run(QStringLiteral("xdotool"), arguments);
    return result.exitCode == 0 ? result.output.trimmed() : QString();
}

// The title is compared here: xdotool's name pattern matches bytes, not characters.
QString windowTitled(qint64 pid, const QString& title, int timeoutMs) {
    // The loop tests the deadline at its end, so even a timeout of 0 looks once.
    QDeadlineTimer deadline(timeoutMs);
    do {
        const QStringList windows =
            xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                     QStringLiteral("--pid"), QString::number(pid)})
                .split(u'\n');
        for (const QString& window : windows) {
            // Splitting an empty answer gives one empty string, which is no window. The name comes
            // back trimmed, so a title with spaces at its ends never matches.
            if (!window.isEmpty() && xdotool({QStringLiteral("getwindowname"), window}) == title) {
                return window;
            }
        }
        QThread::msleep(kLookAgainMs);
    } while (!deadline.hasExpired());
    return {};
}

bool activate(const QString& window) {
    return run(QStringLiteral("xdotool"),
               {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window})
               .exitCode == 0;
}

bool typeInto(qint64 pid, const QString& title, const QStringList& keys, int delayMs) {
    const QString window = windowTitled(pid, title);
    if (window.isEmpty()) {
        qWarning() << "no window titled" << title;
        return false;
    }
    if (!activate(window)) {
        return false;
    }
    // The keys go to whichever window has the keyboard, as no window is named here; that is why
    // the window is activated first.
    return run(QStringLiteral("xdotool"),
               QStringList{QStringLiteral("key"), QStringLiteral("--delay"),
                           QString::number(delayMs)} +
                   keys)
               .exitCode == 0;
}

SimulatorProcess::SimulatorProcess() {
    QDir(m_folder.folder()).mkpath(QStringLiteral("home"));
    QFile::link(QStringLiteral(FAREBOARD_PROGRAM), m_folder.path(QStringLiteral("517")));
    // Starts from the test's own environment, which carries DISPLAY, and replaces only what must
    // differ.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_folder.path(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       m_folder.path(QStringLiteral("home/.config")));
    // Set outright, so that the windows open on the X server even when the test itself runs on
    // another Qt platform.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("FAREBOARD_BOARD_TRACE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("FAREBOARD_STARTUP_TRACE"), QStringLiteral("1"));
    m_process.setProcessEnvironment(environment);
    m_process.setWorkingDirectory(sourcePath(QStringLiteral("samples")));
    // waitForLine reads standard output alone; errors are dropped rather than gathered unread.
    m_process.setStandardErrorFile(QProcess::nullDevice());
}

SimulatorProcess::~SimulatorProcess() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        // The process has to be gone before the members are destroyed, since its home lies in
        // m_folder.
        m_process.waitForFinished();
    }
}

QString SimulatorProcess::configPath(const QString& name) const {
    return m_folder.path(QStringLiteral("home/.config/") + name);
}

bool SimulatorProcess::start() {
    m_process.start(m_folder.path(QStringLiteral("517")), QStringList());
    // The order matters: waitForLine gives up on a program that is not yet running. Lines up to
    // the first paint are used up here; later ones are left for process().
    return m_process.waitForStarted() && waitForLine(m_process, [](const QString& line) {
               return line.startsWith(u"first-paint ");
           });
}

bool SimulatorProcess::typeIntoPanel(const QStringList& keys, int delayMs) {
    return typeInto(pid(), frmCtlTexts::kCaption, keys, delayMs);
}

// For "VmRSS" a line "VmRSS:    5120 kB" gives 5120: the name and colon are cut off, the blanks
// trimmed and the first word read. Without a running process the pid is 0, no such file opens, and
// the result is -1.
qint64 SimulatorProcess::statusKb(const char* field) const {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid()));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    // The colon makes the whole name match, not just its beginning.
    const QByteArray wanted = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(wanted)) {
            return line.mid(wanted.size()).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

} // namespace fareboard::test
