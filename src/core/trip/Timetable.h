// The timetable of a route's trip (NUMBERtt.csv): when the bus arrives at and leaves each stop.
#pragma once

#include "core/platform/AppError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace fareboard {

// One stop of the timetable as its line gives it. Times are seconds from the service day's
// midnight; a trip that runs past midnight keeps counting (25:10:00 is 90 600), as GTFS does.
struct TimetableRow {
    QString stopName;           // empty: the line names no stop
    std::optional<int> arrival; // none: the line leaves it empty
    std::optional<int> departure;

    bool operator==(const TimetableRow&) const = default;
};

// When the bus is at one stop, every time known: a time the file leaves empty is spread evenly
// between the ones around it.
struct StopTime {
    int arrival = 0;
    int departure = 0;

    bool operator==(const StopTime&) const = default;
};

// What is wrong with a timetable, and on which line (counted from 1; 0 for the whole file).
struct TimetableProblem {
    enum class Kind {
        NotUtf8,         // the line is not UTF-8
        WrongFieldCount, // count: the fields found (three are wanted)
        UnclosedQuote,   // a quote does not close on its line
        BadTime,         // field 2 or 3 is no time H:MM:SS
        DepartsBeforeArrival,
        EarlierThanBefore, // the stop's first time is before the last time of the line above
        NoTimeAtEnd,       // the first or the last stop has neither time
        NoRows,            // no stop at all
        TooManyRows,       // count: the stops found, more than a route holds
        RowCountDiffers,   // count: the timetable's stops; expected: the route's
        NameDiffers,       // text: the timetable's name; expected: the route's row name
    };

    Kind kind = Kind::NotUtf8;
    int line{};
    int field{}; // 2 arrival, 3 departure; 0 when the line as a whole is faulty
    int count{};
    QString text{};     // BadTime: the field; NameDiffers: the timetable's name
    QString expected{}; // NameDiffers: the route's name; RowCountDiffers: its row count
    bool operator==(const TimetableProblem&) const = default;
};

// A timetable file: UTF-8 (a byte-order mark allowed), lines ending LF or CRLF, one line per
// row of the route's fare table in the same order, each "停留所,到着,出発": the stop's name (in
// double quotes where it holds a comma), its arrival and its departure, H:MM:SS or HH:MM:SS,
// hours past 24 for a trip that runs past midnight. A first line whose times are no times is
// the header, kHeader as written. A stop the bus passes without a time of its own leaves both
// empty; one time alone is both. The first and the last stop have a time.
//
// The reader is bounded (kMaxBytes, kMaxRows, kMaxProblems) and keeps every row it could
// read; the problems say which lines are faulty. A timetable with any problem is not used.
class Timetable {
public:
    static constexpr qint64 kMaxBytes = qint64{1024} * 1024;
    static constexpr int kMaxRows = 301; // the fare table's rows
    static constexpr int kMaxProblems = 100;
    static constexpr int kMaxHours = 99;
    static inline const QString kHeader = QStringLiteral("停留所,到着,出発");
    static inline const QString kFileSuffix = QStringLiteral("tt.csv");

    // Reads the file. error() is set when it is missing, unreadable or over kMaxBytes.
    static Timetable read(const QString& path);
    static Timetable parse(const QByteArray& bytes);
    // The file for these rows, header first; the tool writes it.
    static QByteArray write(const std::vector<TimetableRow>& rows);

    // "H:MM:SS" or "HH:MM:SS" as seconds; none for anything else.
    static std::optional<int> parseTime(QStringView text);
    // Seconds as HH:MM:SS, hours past 24 as they are.
    static QString timeText(int seconds);

    const std::vector<TimetableRow>& rows() const { return m_rows; }
    const std::vector<TimetableProblem>& problems() const { return m_problems; }
    int problemCount() const { return m_problemCount; }
    const std::optional<AppError>& error() const { return m_error; }
    bool isSound() const { return !m_error && m_problemCount == 0; }

    // Every stop's times, the empty ones spread between their neighbours; empty unless sound.
    std::vector<StopTime> times() const;
    // The same for any rows; empty unless the first and the last have a time.
    static std::vector<StopTime> spread(const std::vector<TimetableRow>& rows);
    // Checks that the timetable is the route's: as many rows as the route's stops, and each
    // name given the name of the route's row. Adds the problems found; false when there are.
    bool matchRoute(const std::vector<QString>& stopNames);

    // One line of what is wrong, beginning with the file's label and the line.
    static QString describe(const TimetableProblem& problem, const QString& label);
    // Every problem described, and a last line counting those not kept.
    QStringList describeAll(const QString& label) const;

private:
    void addProblem(TimetableProblem problem);
    void parseLine(QStringView line, int lineNumber, bool mayBeHeader);
    void checkOrder();

    std::vector<TimetableRow> m_rows;
    std::vector<int> m_lines; // the file's line of each row
    std::vector<TimetableProblem> m_problems;
    int m_problemCount = 0;
    std::optional<AppError> m_error;
};

} // namespace fareboard
