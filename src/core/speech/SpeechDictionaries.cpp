// Where the program finds MeCab's dictionary and the bus words.
#include "core/speech/SpeechDictionaries.h"

namespace fareboard {

BusWordsLocations busWordsOfThisBuild() {
    return {QStringLiteral(FAREBOARD_BUILD_TREE), QStringLiteral(FAREBOARD_BUS_WORDS_BUILT),
            QStringLiteral(FAREBOARD_BUS_WORDS_INSTALLED)};
}

QString systemDictionaryFolder() {
    return QStringLiteral(FAREBOARD_MECAB_DICTIONARY);
}

QString busWordsDictionary(const QString& executableFolder, const BusWordsLocations& where) {
    return locateBuiltFile(executableFolder, where, kBusWordsFile);
}

} // namespace fareboard
