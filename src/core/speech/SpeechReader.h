// SpeechReader: how an announcement is said, part by part.
#pragma once

#include "core/speech/MorphemeReading.h"
#include "core/speech/ReadingAlignment.h"
#include "core/speech/ReadingsList.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace fareboard {

class MecabReader;

// One stretch of an announcement: kana for the synthesiser, or a recording said in its place.
struct SpeechPart {
    QString kana;      // what the synthesiser is given (espeakKana); for a recording, what is
                       // said when the recording cannot be played
    QString recording; // the sound file of a readings-list line; empty: synthesised
    QString written;   // the text the part reads, as normalised

    bool operator==(const SpeechPart&) const = default;
};

// Something a user checking a route should know about how a text is said.
struct SpeechNote {
    enum class Kind {
        KanjiFromList,     // no word of the dictionary reads the kanji: the kanji list's reading
        KanjiUnread,       // nothing reads the kanji: it is not said
        RecordingUnusable, // the recording is missing or cannot be played: the reading is said
    };
    Kind kind = Kind::KanjiUnread;
    QString subject; // the kanji, or the recording's path
    QString reading; // the reading said instead, if any

    bool operator==(const SpeechNote&) const = default;
};

// How an announcement is said: its parts in order, and the notes on it.
struct SpeechScript {
    std::vector<SpeechPart> parts;
    std::vector<SpeechNote> notes;

    // The kana of the whole text as the synthesiser is given it, a recording shown as
    // "[file name]".
    QString shown() const;
    // Joins neighbouring synthesised parts, so a sentence is synthesised in one piece between
    // its recordings.
    void joinSpeech();
};

// A stretch of a text, [start, end).
struct TextRun {
    qsizetype start = 0;
    qsizetype end = 0;
};

// Reads announcements as the speech says them: the readings list first (the longest 表記 at
// each place), spoken as listed; what is in round brackets (a qualifier such as （熊本）) is
// not said; a run of katakana is said as written; the rest is read by MeCab with the rules of
// stop names (StopNameRules) and, for a kanji no word reads, the kanji list compiled into the
// bus words. Words a name always holds whole (小学校, 神社, 入口 …) stay whole.
class SpeechReader {
public:
    explicit SpeechReader(MecabReader& mecab);

    void setReadings(std::shared_ptr<const ReadingsList> readings);
    const std::shared_ptr<const ReadingsList>& readings() const { return m_readings; }

    SpeechScript read(const QString& text);

private:
    // Reads a text without the readings list; katakana in it that is the よみ of a line of the
    // list is said as that line's 表記 is read when `byTheList` (see saidAsListed).
    void readPlain(const QString& text, SpeechScript& script, bool byTheList = true);
    // A reading given as written (the list's よみ, katakana of a feed) as the dictionary reads
    // its 表記, when that sounds the same: the words tell which ウ lengthens a vowel and which
    // begins a word (市民病院 シミンビョーイン, 堀之内 ホリノウチ), which espeak-ng cannot.
    std::optional<QString> saidAsListed(const WrittenReading& text);
    // The words within each run of katakana become one noun said as written, each ウ that
    // lengthens a vowel within a word as a long vowel.
    void sayRunsAsWritten(const QString& text, const std::vector<TextRun>& runs,
                          std::vector<Morpheme>& words, bool byTheList);
    // The words of the text; the text becomes the one MeCab read (a lone ヶ as が).
    std::vector<Morpheme> morphemesOf(QString& text, const std::vector<qsizetype>& boundaries);
    void readWords(std::vector<Morpheme>& words, QString& kana, SpeechScript& script);

    MecabReader& m_mecab;
    std::shared_ptr<const ReadingsList> m_readings;
};

// A note as the tools say it ("「俣」は辞書の語に読みがないため、漢字の読み「マタ」で読みます").
QString speechNoteText(const SpeechNote& note);

// The text without what stands in brackets ((), [] after NFKC, 〔〕 and 【】), nested or not;
// an opening bracket that never closes is kept with what follows it.
QString withoutQualifiers(const QString& text);

} // namespace fareboard
