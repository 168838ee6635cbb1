// ApiLib: the companion library's FileExists, whether a path names an ordinary file.
#pragma once

#include <QString>

namespace fareboard::ApiLib {

// True when the path names an ordinary file (following links); false for a folder, a device,
// a dangling link or nothing at all.
bool FileExists(const QString& path);

} // namespace fareboard::ApiLib
