// The program's version, from the project version the build passes.
#include "core/platform/ProgramVersion.h"

namespace fareboard {

ProgramVersion ProgramVersion::current() {
    return {FAREBOARD_VERSION_MAJOR, FAREBOARD_VERSION_MINOR, FAREBOARD_VERSION_REVISION};
}

QString ProgramVersion::text() const {
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision);
}

} // namespace fareboard
