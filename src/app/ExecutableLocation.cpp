// ExecutableLocation: the program's folder and model number from argv[0], and its samples.
#include "app/ExecutableLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace fareboard {

ExecutableLocation ExecutableLocation::fromArgv0(const QString& argv0,
                                                 const QString& currentFolder) {
    QString path;
    if (argv0.isEmpty()) {
        // Started without a name of its own: the running file is all there is to go by.
        path = QCoreApplication::applicationFilePath();
    } else if (argv0.contains(u'/')) {
        path = QDir(currentFolder).absoluteFilePath(argv0);
    } else {
        path = QStandardPaths::findExecutable(argv0);
        if (path.isEmpty()) {
            path = QDir(currentFolder).absoluteFilePath(argv0);
        }
    }
    // Lexical clean-up only: resolving links would lose the model's name.
    const QFileInfo file(QDir::cleanPath(path));
    return {file.path(), file.completeBaseName(),
            QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
            installedSamples(QCoreApplication::applicationDirPath())};
}

QString ExecutableLocation::installedSamples(const QString& programFolder) {
    if (programFolder.isEmpty()) {
        return {};
    }
    const QString folder = QDir::cleanPath(
        QDir(programFolder).filePath(QStringLiteral(FAREBOARD_SAMPLES_FROM_BINDIR)));
    return QFileInfo(folder).isDir() ? folder : QString();
}

} // namespace fareboard
