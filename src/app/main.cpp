// The program: the application object, the simulator for its own location, and its end.
#include "app/BoardSystem.h"
#include "app/BoardTrace.h"
#include "app/CommandLine.h"
#include "app/StartupTrace.h"
#include "board/Form1.h"
#include "remote/RemoteControl.h"

#include <QApplication>
#include <QDir>

#include <QUrl>

#include <cstdio>

#include <unistd.h>

namespace {

// The addresses carry this start's token, a secret: they are printed whole only to a terminal,
// where the user who asked reads them, never into a file or a session's log that took the
// output; there they go without it, and the remote's window shows them whole.
void printRemoteAddress(const char* what, const QUrl& url, bool whole) {
    const QUrl shown = whole ? url : url.adjusted(QUrl::RemoveQuery);
    std::printf("%s %s%s\n", what, shown.toEncoded().constData(),
                whole ? "" : " (token: see the remote window)");
}

// The remote asked for on the command line, with its address on the standard output for the
// user who asked.
void startRemote(fareboard::RemoteControl& remote, fareboard::RemoteScope scope) {
    QString error;
    if (!remote.start(scope, error)) {
        std::fprintf(stderr, "fareboard: %s%s\n",
                     "リモート操作を開始できません: ", error.toLocal8Bit().constData());
        return;
    }
    const bool terminal = isatty(STDOUT_FILENO) == 1;
    printRemoteAddress("remote", remote.session()->pageUrl(), terminal);
    printRemoteAddress("mirror", remote.session()->mirrorUrl(), terminal);
    std::fflush(stdout);
    remote.showWindow();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // One configuration folder for every model, whatever name the program was started by.
    QCoreApplication::setApplicationName(QStringLiteral("fareboard"));
    // The menu entry the windows belong to, for the desktop's task bar and dock.
    QGuiApplication::setDesktopFileName(QStringLiteral(FAREBOARD_APP_ID));
    // Only the confirmed end on the control panel ends the program, not the last window.
    QApplication::setQuitOnLastWindowClosed(false);
    const fareboard::CommandLine line =
        fareboard::CommandLine::parse(QCoreApplication::arguments());
    if (!line.error.isEmpty() || line.help) {
        const QString text = line.error.isEmpty()
                                 ? fareboard::CommandLine::helpText()
                                 : line.error + u'\n' + fareboard::CommandLine::helpText();
        std::fputs(text.toLocal8Bit().constData(), line.help ? stdout : stderr);
        return line.help ? 0 : 2;
    }
    const QString argv0 = argc > 0 ? QString::fromLocal8Bit(argv[0]) : QString();
    fareboard::BoardSystem system(
        fareboard::ExecutableLocation::fromArgv0(argv0, QDir::currentPath()));
    system.start();
    fareboard::StartupTrace::traceFirstPaint(system.form1());
    fareboard::BoardTrace::traceBoard(system.form1());
    if (line.remote) {
        startRemote(system.remote(), *line.remote);
    }
    return app.exec();
}
