// openInFileManager: a folder shown in the desktop's file manager.
#include "platform/FileManager.h"

#include <QDesktopServices>
#include <QUrl>

namespace fareboard {

void openInFileManager(const QString& folder) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

} // namespace fareboard
