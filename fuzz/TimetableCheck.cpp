// The timetable reader's check for fuzzing.
#include "ReaderChecks.h"
#include "core/trip/Timetable.h"

#include <algorithm>

namespace fareboard::fuzz {

// The reader keeps its bounds and points only at lines the file has; a sound timetable's times
// never go back; and what it read, written again, reads back to the same rows.
QString checkTimetable(const QByteArray& input) {
    const Timetable table = Timetable::parse(input);
    if (table.error()) {
        return input.size() > Timetable::kMaxBytes
                   ? QString()
                   : QStringLiteral("a file within the bound is refused unread");
    }
    const auto kept = std::min(table.problemCount(), Timetable::kMaxProblems);
    if (table.problems().size() != size_t(kept)) {
        return QStringLiteral("the problems kept are not the first %1").arg(kept);
    }
    const auto lines = int(input.count('\n')) + 1;
    for (const TimetableProblem& problem : table.problems()) {
        if (problem.line < 0 || problem.line > lines) {
            return QStringLiteral("a problem points at line %1 of %2").arg(problem.line).arg(lines);
        }
    }
    if (table.rows().size() > size_t(Timetable::kMaxRows) + 1) {
        return QStringLiteral("%1 rows kept").arg(table.rows().size());
    }
    if (!table.isSound()) {
        return table.times().empty() ? QString() : QStringLiteral("a faulty file gives times");
    }
    const std::vector<StopTime> times = table.times();
    if (times.size() != table.rows().size()) {
        return QStringLiteral("times for %1 of %2 rows").arg(times.size()).arg(table.rows().size());
    }
    for (size_t i = 0; i < times.size(); ++i) {
        if (times[i].departure < times[i].arrival ||
            (i > 0 && times[i].arrival < times[i - 1].departure)) {
            return QStringLiteral("the times go back at row %1").arg(i + 1);
        }
    }
    const Timetable reread = Timetable::parse(Timetable::write(table.rows()));
    if (!reread.isSound() || reread.rows() != table.rows()) {
        return QStringLiteral("the rows written again read back otherwise");
    }
    return {};
}

} // namespace fareboard::fuzz
