// SpeechDictionaries: the system dictionary and the bus words the announcements read with.
#pragma once

#include "core/platform/BuiltFiles.h"

#include <QString>

namespace fareboard {

// The file name of the bus words dictionary: announcement words MeCab would misread, compiled
// from BusWords.csv when the program is built.
inline const QString kBusWordsFile = QStringLiteral("BusWords.dic");

// Where this build put the bus words dictionary, and where installing it puts it.
using BusWordsLocations = BuiltFileLocations;
BusWordsLocations busWordsOfThisBuild();

// MeCab's system dictionary: ipadic in UTF-8 at its Debian path, always named to MeCab rather
// than left to the system's mecabrc (which may name the EUC-JP ipadic).
QString systemDictionaryFolder();

// The bus words dictionary for a program in executableFolder: one next to the executable; else
// the build tree's when the program runs from that tree (make run, the tests); else the
// installed one. Empty when none of them exists: the engine then reads with ipadic alone.
QString busWordsDictionary(const QString& executableFolder,
                           const BusWordsLocations& where = busWordsOfThisBuild());

} // namespace fareboard
