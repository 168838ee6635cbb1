// The style's pictures read into Qt's pixmap cache without Qt's image plug-ins.
#include "platform/StylePictures.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QStringList>
#include <QStyle>

namespace fareboard {

namespace {

// Fusion, the style of a desktop that chooses none, frames every group box with this picture.
const QString kFusionGroupBoxFrame =
    QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");

} // namespace

void cacheStylePictures() {
    const QStyle* style = QApplication::style();
    if (!style || style->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0 ||
        !QFile::exists(kFusionGroupBoxFrame)) {
        return;
    }
    const QStringList pluginFolders = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    // Made as the style makes it, so that the cache holds it under the key the style looks up.
    const QPixmap frame(kFusionGroupBoxFrame);
    QCoreApplication::setLibraryPaths(pluginFolders);
}

} // namespace fareboard
