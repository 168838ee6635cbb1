// ExecutableLocation: where the program runs from and which model it simulates.
#pragma once

#include <QString>

namespace fareboard {

// Where the program runs from and which model it simulates: the folder of the executable and
// its base name. Links are not followed, so a link named after a model number simulates that
// model with the settings file beside the link.
struct ExecutableLocation {
    QString folder;
    QString modelNumber;
    // The user's configuration folder, which keeps the settings file when the executable's
    // folder is not the user's to write; empty: there is none.
    QString configFolder{};
    // The sample routes installed with the program (share/fareboard/samples beside its bin/
    // folder); empty: the program does not run installed.
    QString samplesFolder{};

    // From the program's argv[0]: a path with a slash is taken against the current folder,
    // a bare name is looked up in PATH (the current folder when it is not found there), and
    // without one the running file is used. The configuration folder is the application's
    // own in the user's configuration (QStandardPaths::AppConfigLocation). The samples are
    // looked for from the running file, links resolved: a model's link elsewhere still finds
    // the samples of the program it names.
    static ExecutableLocation fromArgv0(const QString& argv0, const QString& currentFolder);

    // The installed samples of a program whose executable lies in programFolder; empty when
    // there is no such folder.
    static QString installedSamples(const QString& programFolder);
};

} // namespace fareboard
