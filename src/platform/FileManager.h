// openInFileManager: a folder shown in the desktop's file manager.
#pragma once

#include <QString>

namespace fareboard {

// Shows a folder in the desktop's file manager; a failure is not looked at.
void openInFileManager(const QString& folder);

} // namespace fareboard
