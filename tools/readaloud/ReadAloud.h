// ReadAloud: readaloud's commands.
#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace fareboard::readaloud {

// Where readaloud finds what the announcements use.
struct ReadAloudSetup {
    QString dictionary;       // MeCab's system dictionary folder
    QString userDictionary;   // the bus words
    QString espeakData;       // espeak-ng's data; empty: the library's own
    QString executableFolder; // where the sound module is looked for
    QString voiceFile;        // the voice settings; empty: the user's speech.ini

    // The installed tool's: as the program finds them from its own folder.
    static ReadAloudSetup forThisProgram();
};

// readaloud [--readings LIST] [FILE | --wav OUT TEXT]: reads texts as the announcements say
// them, through the announcements' own code. Lines of UTF-8 on `in` (or the rows of a broadcast
// file) give one line each on `out`: the text, a tab, the kana given to the synthesiser. Notes
// (a kanji read by the kanji list or not at all, a recording that cannot be played, the
// readings list's faulty lines) go to `err`. Returns 0, 1 on an error (no dictionary, a line
// that is not UTF-8, a file that cannot be read or written), 2 for wrong arguments.
int run(const QStringList& arguments, QIODevice& in, QTextStream& out, QTextStream& err,
        const ReadAloudSetup& setup);

} // namespace fareboard::readaloud
