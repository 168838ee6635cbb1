// BroadcastFile: a route's broadcast data file (NUMBERtp.csv) and the problems of its lines.
#pragma once

#include "core/platform/AppError.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

namespace fareboard {

// One announcement of a route's broadcast data file.
struct BroadcastRow {
    QString AnnounceText;  // what the speech engine says
    int16_t LinkFlag = 0;  // 1: stepping to this row steps the fares too
    int16_t SoundFlag = 0; // 1, 2, 3: the pre-announcement sound slot; other values: none

    bool operator==(const BroadcastRow&) const = default;
};

// What is wrong with one line of a broadcast data file.
struct BroadcastProblem {
    enum class Kind {
        WrongFieldCount, // fieldCount holds the number found
        NotAnInteger,    // field 2 or 3
        OutOfRange,      // field 2 or 3: outside -32768 ... 32767
        UnclosedQuote,   // the quote opened in `field` does not close on its line
        TextAfterQuote,  // something other than blanks between a closing quote and the comma
        NotCp932,        // the announcement text holds bytes that are not CP932
    };
    int line = 0;  // counted from 1
    int field = 0; // 1 to 3, 0 for the whole line
    Kind kind = Kind::WrongFieldCount;
    int fieldCount = 0;

    bool operator==(const BroadcastProblem&) const = default;
};

// The rows of a broadcast data file: CP932 text, lines ending CRLF (LF alone is accepted), no
// header, per line the fields AnnounceText (may be in double quotes; a doubled quote inside is
// one quote), LinkFlag and SoundFlag. Leading blanks of a field are ignored.
//
// Every line gives one row, in file order, even a faulty one (its unreadable fields read as
// empty or 0), so row n is always line n; the problems say which lines are faulty (on a line
// with a wrong number of fields only the count is reported, not the misplaced numbers). Blank lines
// at the end of the file are not rows. The reader is bounded: a file over kMaxBytes is refused
// unread, and only the first kMaxProblems problems are kept (problemCount() counts them all).
class BroadcastFile {
public:
    static constexpr qint64 kMaxBytes = qint64{4} * 1024 * 1024; // real files hold a few kilobytes
    static constexpr int kMaxProblems = 100;

    // Reads the file. error() is set when it is missing, unreadable or over kMaxBytes.
    static BroadcastFile read(const QString& path);
    // Reads the bytes of a file.
    static BroadcastFile parse(const QByteArray& bytes);

    const std::vector<BroadcastRow>& rows() const { return m_rows; }
    const std::vector<BroadcastProblem>& problems() const { return m_problems; }
    int problemCount() const { return m_problemCount; }
    const std::optional<AppError>& error() const { return m_error; }
    // Read, and no line has a problem.
    bool isSound() const { return !m_error && m_problemCount == 0; }

private:
    void addProblem(const BroadcastProblem& problem);
    void parseLine(QStringView line, int lineNumber);

    std::vector<BroadcastRow> m_rows;
    std::vector<BroadcastProblem> m_problems;
    int m_problemCount = 0;
    std::optional<AppError> m_error;
};

} // namespace fareboard
