// DesktopSession: the program run on a private X server as a user's desktop runs it.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include "support/TestFiles.h"

#include <functional>

// Running programs on the test's X server as a user's desktop does: started as separate
// processes, their windows found by title, keys typed into them with xdotool.
namespace fareboard::test {

struct Run {
    int exitCode = -1;
    QString output;
};

// Runs a program to its end (30 s at most), its output and errors merged.
Run run(const QString& program, const QStringList& arguments);

// Reads the program's lines until one is the wanted one; false when it ends or stays silent
// first, the lines read then shown.
bool waitForLine(QProcess& program, const std::function<bool(const QString&)>& wanted);

// Whether programs can be typed into here: an X server and xdotool.
bool canTypeIntoPrograms();

// xdotool's answer, or empty when it failed.
QString xdotool(const QStringList& arguments);

// The program's window of the given title, once it is on the screen; empty when none shows
// within the timeout.
QString windowTitled(qint64 pid, const QString& title, int timeoutMs = 30000);

// Makes the window the active one, which takes the keyboard, and waits until it is.
bool activate(const QString& window);

// Types keys as a user does into the program's window of the given title, one every delayMs.
bool typeInto(qint64 pid, const QString& title, const QStringList& keys, int delayMs = 50);

// The simulator of this build started as its user would start model 517: a link named 517 in
// a fresh folder (where its settings go), a fresh home, the samples as its working folder, on
// the test's X server, printing its board and its first paint (see BoardTrace, StartupTrace).
// Killed when it goes out of scope still running.
class SimulatorProcess {
public:
    SimulatorProcess();
    ~SimulatorProcess();
    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;

    // Runs it in another working folder than the samples (before start).
    void setWorkingFolder(const QString& folder) { m_process.setWorkingDirectory(folder); }
    // A path in its user's configuration folder (XDG_CONFIG_HOME).
    QString configPath(const QString& name) const;
    // Starts it; true once it has painted its windows.
    bool start();
    // Types keys into its control panel, one every delayMs.
    bool typeIntoPanel(const QStringList& keys, int delayMs = 50);
    QProcess& process() { return m_process; }
    qint64 pid() const { return m_process.processId(); }
    // A field of /proc/<pid>/status in kB ("VmStk", "VmRSS"); -1 when it cannot be read.
    qint64 statusKb(const char* field) const;

private:
    TempFolder m_folder;
    QProcess m_process;
};

} // namespace fareboard::test
