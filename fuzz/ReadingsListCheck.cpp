// The readings list reader's check.
#include "ReaderChecks.h"
#include "core/speech/ReadingsList.h"

#include <algorithm>

namespace fareboard::fuzz {

// The list keeps its bounds and points only at lines it has; what it read, written again, reads
// back the same; and adding its own entries to it changes nothing, while adding any keeps the
// input's bytes as they were.
QString checkReadingsList(const QByteArray& input) {
    const ReadingsList list = ReadingsList::parse(input);
    const auto kept = std::min(list.problemCount(), ReadingsList::kMaxProblems);
    if (list.problems().size() != static_cast<size_t>(kept)) {
        return QStringLiteral("the problems kept are not the first %1").arg(kept);
    }
    const qsizetype lines = input.count('\n') + 1;
    for (const ReadingsProblem& problem : list.problems()) {
        if (problem.line < 1 || problem.line > lines) {
            return QStringLiteral("a problem points at line %1 of %2").arg(problem.line).arg(lines);
        }
    }
    for (const ReadingEntry& entry : list.entries()) {
        if (entry.written.isEmpty() || entry.reading.isEmpty() ||
            entry.written.size() > ReadingsList::kMaxWrittenLength || !listReading(entry.reading)) {
            return QStringLiteral("line %1 is kept without a 表記 and a reading").arg(entry.line);
        }
    }
    std::vector<ReadingEntry> entries = list.entries();
    const ReadingsList again = ReadingsList::parse(ReadingsList::fileBytes(entries));
    if (again.problemCount() != 0 || again.entries().size() != entries.size()) {
        return QStringLiteral("the entries written again read back otherwise");
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        if (again.entries()[i].written != entries[i].written ||
            again.entries()[i].reading != entries[i].reading) {
            return QStringLiteral("entry %1 written again reads back otherwise").arg(i + 1);
        }
    }
    if (!input.isEmpty() && ReadingsList::withAdded(input, entries) != input) {
        return QStringLiteral("adding the list's own entries changed it");
    }
    const std::vector<ReadingEntry> more{
        {QStringLiteral("御崎"), QStringLiteral("ミサキ"), QString(), 0}};
    if (!input.isEmpty() && !ReadingsList::withAdded(input, more).startsWith(input)) {
        return QStringLiteral("adding an entry changed the user's lines");
    }
    return {};
}

} // namespace fareboard::fuzz
