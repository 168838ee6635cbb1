/*
 * Locates the library that holds the remote's server, loads it and asks its one entry function for
 * a table of functions. Each step that fails ends in an empty result, so a caller sees a single
 * kind of failure.
 */
#include "core/remote/RemoteModule.h"

#include "core/platform/BuiltFiles.h"
#include "core/platform/SharedLibrary.h"

#include <QCoreApplication>

namespace fareboard {

namespace {

BuiltFileLocations remoteModuleOfThisBuild() {
    return {QStringLiteral(FAREBOARD_BUILD_TREE), QStringLiteral(FAREBOARD_REMOTE_MODULE_BUILT),
            QStringLiteral(FAREBOARD_REMOTE_MODULE_INSTALLED)};
}

} // namespace

std::optional<RemoteModule> RemoteModule::open(const QString& executableFolder) {
    const QString path =
        locateBuiltFile(executableFolder, remoteModuleOfThisBuild(), kRemoteModuleFile);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<SharedLibrary> module = SharedLibrary::open(path.toLocal8Bit().constData());
    RemoteModuleEntry* entry = nullptr;
    if (!module || !module->resolve(entry, kRemoteModuleEntry)) {
        return std::nullopt;
    }
    const RemoteModuleTable* table = entry();
    // A table without its listen function counts as no module, so callers need not test the
    // pointer themselves.
    if (!table || !table->listen) {
        return std::nullopt;
    }
    // The table is copied, so the caller keeps its function pointers by value.
    return RemoteModule{*table};
}

std::optional<RemoteModule> RemoteModule::openForThisProgram() {
    return open(QCoreApplication::applicationDirPath());
}

} // namespace fareboard
