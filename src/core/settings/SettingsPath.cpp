// SettingsPath: the settings file's place, beside the program or in the user's configuration.
#include "core/settings/SettingsPath.h"

#include <QFile>

#include <unistd.h>

namespace fareboard {

namespace {

bool userCanWrite(const QString& folder) {
    // The system is asked about the real user's rights, in the file system's own name encoding. An
    // empty or nonexistent folder counts as not writable.
    return !folder.isEmpty() && ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

} // namespace

QString SettingsPath(const QString& folder, const QString& modelNumber) {
    const QString separator = folder.endsWith(u'/') ? QString() : QStringLiteral("/");
    return folder + separator + modelNumber + QStringLiteral(".in4");
}

QString SettingsLocation::folder() const {
    // The configuration folder is tested first, so without one the executable's folder is returned
    // with no look at its permissions.
    return !configFolder.isEmpty() && !userCanWrite(executableFolder) ? configFolder
                                                                      : executableFolder;
}

QString SettingsLocation::path() const {
    // The folder is chosen anew at each call, so the path can change if permissions do.
    return SettingsPath(folder(), modelNumber);
}

} // namespace fareboard
