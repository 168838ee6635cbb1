/*
 * Locates the dictionaries speech is read with. The system dictionary's folder is fixed when the
 * program is built, while the bus words are looked for beside the executable, then in the build
 * tree, then where they are installed, and an empty path means none was found.
 */
#include "media/SpeechDictionaries.h"

#include <QDir>
#include <QFileInfo>

namespace fareboard {

namespace {

bool isFile(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool isInside(const QString& folder, const QString& tree) {
    if (tree.isEmpty()) {
        return false;
    }
    const QString cleanFolder = QDir::cleanPath(QDir(folder).absolutePath());
    const QString cleanTree = QDir::cleanPath(QDir(tree).absolutePath());
    // The added slash keeps /a/build2 from counting as inside /a/build.
    return cleanFolder == cleanTree || cleanFolder.startsWith(cleanTree + u'/');
}

} // namespace

BusWordsLocations BusWordsLocations::thisBuild() {
    return {QStringLiteral(FAREBOARD_BUILD_TREE), QStringLiteral(FAREBOARD_BUS_WORDS_BUILT),
            QStringLiteral(FAREBOARD_BUS_WORDS_INSTALLED)};
}

QString systemDictionaryFolder() {
    return QStringLiteral(FAREBOARD_MECAB_DICTIONARY);
}

QString busWordsDictionary(const QString& executableFolder, const BusWordsLocations& where) {
    QString beside = QDir(executableFolder).filePath(kBusWordsFile);
    if (isFile(beside)) {
        return beside;
    }
    // The built file serves only an executable run from within the build tree.
    if (isInside(executableFolder, where.buildTree) && isFile(where.built)) {
        return where.built;
    }
    if (where.installed.isEmpty()) {
        return {};
    }
    QString installed = QDir::cleanPath(QDir(executableFolder).filePath(where.installed));
    if (isFile(installed)) {
        return installed;
    }
    return {};
}

} // namespace fareboard
