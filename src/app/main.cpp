// The program: the application object, the simulator for its own location, and its end.
#include "app/BoardSystem.h"
#include "app/BoardTrace.h"
#include "app/StartupTrace.h"
#include "board/Form1.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // One configuration folder for every model, whatever name the program was started by.
    QCoreApplication::setApplicationName(QStringLiteral("fareboard"));
    // The menu entry the windows belong to, for the desktop's task bar and dock.
    QGuiApplication::setDesktopFileName(QStringLiteral(FAREBOARD_APP_ID));
    // Only the confirmed end on the control panel ends the program, not the last window.
    QApplication::setQuitOnLastWindowClosed(false);
    const QString argv0 = argc > 0 ? QString::fromLocal8Bit(argv[0]) : QString();
    fareboard::BoardSystem system(
        fareboard::ExecutableLocation::fromArgv0(argv0, QDir::currentPath()));
    system.start();
    fareboard::StartupTrace::traceFirstPaint(system.form1());
    fareboard::BoardTrace::traceBoard(system.form1());
    return app.exec();
}
