// hy3tool's fare data reader's check against the simulator's format.
#include "FareCsv.h"
#include "FareRoundTrip.h"
#include "Hy3File.h"
#include "ReaderChecks.h"
#include "core/fares/FareFileFormat.h"

#include <algorithm>

namespace fareboard::fuzz {

// The tool reads exactly the rows the simulator's format gives, refuses what the simulator
// would read only in part, and its decode writes a CSV that its encode takes back unchanged.
QString checkHy3File(const QByteArray& input) {
    const QString label = QStringLiteral("f.hy3");
    const hy3::Hy3File file = hy3::Hy3File::read(input, label);
    if (file.problems.isEmpty() == file.rows.empty()) {
        return QStringLiteral("rows and problems disagree");
    }
    if (!file.problems.isEmpty()) {
        return {};
    }
    (void)file.summary(label);
    const FareRowsResult read = parseFareRows(input, 2, *readRowCount(input));
    if (read.error || read.rows != file.rows) {
        return QStringLiteral("the tool reads other rows than the format holds");
    }
    if (std::any_of(file.rows.begin(), file.rows.end(),
                    [](const FareRow& r) { return r.StopName.contains(QChar(0xFFFD)); })) {
        return QStringLiteral("a name of unreadable bytes was taken");
    }
    if (file.warnings.isEmpty() != (read.endOffset == input.size())) {
        return QStringLiteral("bytes after the last row and the warning disagree");
    }
    if (QString problem = fareRoundTrip(input, read); !problem.isEmpty()) {
        return problem;
    }
    const hy3::FareCsv back = hy3::FareCsv::read(hy3::FareCsv::write(file.rows), label);
    if (!back.problems.isEmpty()) {
        return QStringLiteral("encode refuses the CSV decode wrote: ") + back.problems.first();
    }
    if (back.rows != file.rows) {
        return QStringLiteral("the CSV decode wrote reads back to other rows");
    }
    if (!back.warnings.isEmpty()) {
        return QStringLiteral("a name read from fare data is said to change: ") +
               back.warnings.first();
    }
    return {};
}

} // namespace fareboard::fuzz
