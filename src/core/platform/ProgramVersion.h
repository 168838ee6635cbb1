// The program's version.
#pragma once

#include <QString>

namespace fareboard {

// The program's version, from the build's project version.
struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;

    static ProgramVersion current();
    // "major.minor.revision" in decimal.
    QString text() const;
};

} // namespace fareboard
