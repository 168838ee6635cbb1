// ApiLib: the companion library's FileExists, on the C library.
#include "core/platform/ApiLib.h"

#include <QFile>

#include <sys/stat.h>

namespace fareboard::ApiLib {

bool FileExists(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace fareboard::ApiLib
