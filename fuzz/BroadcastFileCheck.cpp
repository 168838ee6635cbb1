// The broadcast data file reader's check.
#include "BroadcastReport.h"
#include "ReaderChecks.h"
#include "core/broadcast/BroadcastFile.h"
#include "core/platform/ShiftJis.h"

#include <algorithm>

namespace fareboard::fuzz {

namespace {

// The rows as a broadcast data file: every text in quotes, CRLF line ends, CP932.
std::optional<QByteArray> written(const std::vector<BroadcastRow>& rows) {
    QString text;
    for (const BroadcastRow& row : rows) {
        QString quoted = row.AnnounceText;
        quoted.replace(u'"', QStringLiteral("\"\""));
        text += u'"' + quoted + QStringLiteral("\",%1,%2\r\n").arg(row.LinkFlag).arg(row.SoundFlag);
    }
    return sjis::encode(text);
}

} // namespace

// The reader keeps its bounds and points only at lines it read; a file it finds sound, written
// again, reads back to the same rows; and the tool's check passes only a file the reader finds
// sound.
QString checkBroadcastFile(const QByteArray& input) {
    const BroadcastFile file = BroadcastFile::parse(input);
    const hy3::BroadcastReport report = hy3::BroadcastReport::of(input, QStringLiteral("1tp.csv"));
    if (file.error()) {
        return input.size() > BroadcastFile::kMaxBytes
                   ? QString()
                   : QStringLiteral("a file within the bound is refused unread");
    }
    const auto kept = std::min(file.problemCount(), BroadcastFile::kMaxProblems);
    if (file.problems().size() != static_cast<size_t>(kept)) {
        return QStringLiteral("the problems kept are not the first %1").arg(kept);
    }
    const auto lines = static_cast<int>(file.rows().size());
    for (const BroadcastProblem& problem : file.problems()) {
        if (problem.line < 1 || problem.line > lines || problem.field < 0 || problem.field > 3) {
            return QStringLiteral("a problem points at line %1, field %2 of %3 lines")
                .arg(problem.line)
                .arg(problem.field)
                .arg(lines);
        }
    }
    if (report.problems.isEmpty() && (!file.isSound() || file.rows().empty())) {
        return QStringLiteral("check passes a file the reader does not use");
    }
    if (!file.isSound()) {
        return {};
    }
    const std::optional<QByteArray> again = written(file.rows());
    if (!again) {
        return QStringLiteral("a sound file's texts have no CP932 form");
    }
    const BroadcastFile reread = BroadcastFile::parse(*again);
    if (!reread.isSound() || reread.rows() != file.rows()) {
        return QStringLiteral("the rows written again read back otherwise");
    }
    return {};
}

} // namespace fareboard::fuzz
