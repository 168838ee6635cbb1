// ReadingsList: the user's readings of names (readings.csv) in the broadcast data folder.
#pragma once

#include "core/platform/AppError.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace fareboard {

// The file name of the readings list, in the broadcast data folder.
inline const QString kReadingsFile = QStringLiteral("readings.csv");

// One line of the readings list: a word as the announcements write it and how it is said.
struct ReadingEntry {
    QString written;   // as written in the list
    QString reading;   // katakana (hiragana in the list is taken as katakana)
    QString recording; // a WAV or MP3 file said in place of the reading; empty: none. A
                       // relative path is taken from the list's folder.
    int line = 0;      // the line of the list, from 1

    bool operator==(const ReadingEntry&) const = default;
};

// A line of the list that is not used, or is used only in part.
struct ReadingsProblem {
    enum class Kind {
        WrongFieldCount, // not 2 or 3 fields
        EmptyWritten,    // no 表記
        WrittenTooLong,  // 表記 over kMaxWrittenLength
        NotKana,       // よみ empty, or holds something other than kana, "ー", "・" and blanks
        UnclosedQuote, // a quoted field that does not close on its line
        NotReadable,   // bytes that are neither UTF-8 nor Shift_JIS
        Duplicate,     // 表記 of an earlier line: the earlier one holds
        NotASoundFile, // the third column names no .wav or .mp3: the line is used without it
    };
    int line = 0;
    Kind kind = Kind::WrongFieldCount;

    bool operator==(const ReadingsProblem&) const = default;
};

// The readings list (readings.csv): lines of 表記,よみ and optionally a sound file, which the
// announcements read before anything else, the longest 表記 first, so that one line fixes a
// name wherever it is said. The file is UTF-8 (a byte-order mark is dropped) or, when it is
// not UTF-8 as a whole, Shift_JIS; fields may be in double quotes. A first line whose first
// field is "表記" is a header; blank lines and lines starting with "#" are not read. A faulty
// line is left out and named in problems(): it never stops the rest being used.
class ReadingsList {
public:
    static constexpr qint64 kMaxBytes = qint64{4} * 1024 * 1024;
    static constexpr qsizetype kMaxWrittenLength = 200;
    static constexpr int kMaxProblems = 100;

    // Reads the file; a missing file is an empty list without error. error() is set when it
    // exists but cannot be read or is over kMaxBytes.
    static ReadingsList read(const QString& path);
    // Reads the bytes of a list whose relative sound files are in `folder`.
    static ReadingsList parse(const QByteArray& bytes, const QString& folder = QString());

    const std::vector<ReadingEntry>& entries() const { return m_entries; }
    const std::vector<ReadingsProblem>& problems() const { return m_problems; }
    int problemCount() const { return m_problemCount; }
    const std::optional<AppError>& error() const { return m_error; }
    bool isEmpty() const { return m_entries.empty(); }
    // Whether the file was Shift_JIS rather than UTF-8.
    bool isShiftJis() const { return m_shiftJis; }
    // The path of the list, as read (empty for parsed bytes).
    const QString& path() const { return m_path; }

    // The longest entry whose 表記, in the form the speech reads texts (normalizeSpeechText),
    // starts `text` at `position`; none when no entry does. `length` is set to the length of
    // that form.
    const ReadingEntry* longestAt(QStringView text, qsizetype position,
                                  qsizetype* length = nullptr) const;
    // The entry of exactly this 表記, as written or in the speech's form.
    const ReadingEntry* find(const QString& written) const;
    // The first entry whose よみ is this katakana; none when no entry's is.
    const ReadingEntry* withReading(const QString& reading) const;

    // A list's file as this program writes it: UTF-8 with a byte-order mark (which spreadsheets
    // need to take it as UTF-8), the header, one line per entry, LF line ends.
    static QByteArray fileBytes(const std::vector<ReadingEntry>& entries);
    // The bytes of an existing list with lines added at its end for the entries whose 表記 it
    // does not hold yet; the user's lines stay byte for byte. The lines are in the list's own
    // encoding; a Shift_JIS list takes only entries that Shift_JIS can hold (the others are
    // left out). An empty `existing` gives fileBytes(). `added` counts the lines added.
    static QByteArray withAdded(const QByteArray& existing,
                                const std::vector<ReadingEntry>& entries, int* added = nullptr);

private:
    void addProblem(int line, ReadingsProblem::Kind kind);
    void parseLine(QStringView line, int lineNumber, const QString& folder);
    void add(ReadingEntry entry);
    void index();

    std::vector<ReadingEntry> m_entries;
    std::vector<QString> m_keys; // each entry's 表記 as the speech reads texts
    QHash<QString, size_t> m_byKey;
    QHash<QString, size_t> m_byReading;          // the first entry of each よみ
    QHash<QChar, std::vector<size_t>> m_byFirst; // entries by their key's first unit, longest first
    std::vector<ReadingsProblem> m_problems;
    int m_problemCount = 0;
    std::optional<AppError> m_error;
    bool m_shiftJis = false;
    QString m_path;
};

// What is wrong with a line of the list, as the tools say it ("よみがかなではありません（この行は
//使いません）").
QString readingsProblemText(ReadingsProblem::Kind kind);

// What a reading in the list or a feed may hold, and the reading as the speech takes it:
// hiragana as katakana, half-width kana as full-width. None when it holds anything else.
std::optional<QString> listReading(const QString& reading);

} // namespace fareboard
