// SettingsPath: where one simulated model keeps its settings file.
#pragma once

#include <QString>

namespace fareboard {

// The settings file of a model: the folder, a separator unless the folder ends in one, the
// model number and ".in4".
QString SettingsPath(const QString& folder, const QString& modelNumber);

// Where one simulated model keeps its settings file.
struct SettingsLocation {
    QString executableFolder;
    QString modelNumber;
    // The user's own configuration folder; may be empty (no such place).
    QString configFolder;

    // The executable's folder, where the model's file has always been kept; only when that
    // folder is not the user's to write (installed system-wide, started from a read-only
    // place) and there is a configuration folder, that one instead.
    QString folder() const;
    // The file in that folder.
    QString path() const;
};

} // namespace fareboard
