// BuiltFiles: a file the program opens, beside it, in the build tree or where installing put it.
#include "core/platform/BuiltFiles.h"

#include <QDir>
#include <QFileInfo>

namespace fareboard {

namespace {

bool isFile(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// Whether the executable runs from within the build tree, whose built file it may then use.
bool runsInBuildTree(const QString& executableFolder, const BuiltFileLocations& where) {
    if (where.buildTree.isEmpty()) {
        return false;
    }
    const QString cleanFolder = QDir::cleanPath(QDir(executableFolder).absolutePath());
    const QString cleanTree = QDir::cleanPath(QDir(where.buildTree).absolutePath());
    return cleanFolder == cleanTree || cleanFolder.startsWith(cleanTree + u'/');
}

} // namespace

QString locateBuiltFile(const QString& executableFolder, const BuiltFileLocations& where,
                        const QString& besideName) {
    QString beside = QDir(executableFolder).filePath(besideName);
    if (isFile(beside)) {
        return beside;
    }
    if (runsInBuildTree(executableFolder, where) && isFile(where.built)) {
        return where.built;
    }
    if (where.installed.isEmpty()) {
        return {};
    }
    QString installed = QDir::cleanPath(QDir(executableFolder).filePath(where.installed));
    if (isFile(installed)) {
        return installed;
    }
    return {};
}

} // namespace fareboard
