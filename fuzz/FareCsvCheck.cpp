// The fare CSV's check: a CSV the tool takes encodes to a file it reads back the same.
#include "FareCsv.h"
#include "Hy3File.h"
#include "ReaderChecks.h"
#include "core/fares/FareFileFormat.h"
#include "core/platform/ShiftJis.h"

namespace fareboard::fuzz {

// A CSV the tool takes becomes a fare data file the tool reads back to the same stops (each
// name as CP932 holds it, with a warning for every name that changes), and the CSV the tool
// writes of those stops reads back the same.
QString checkFareCsv(const QByteArray& input) {
    const QString label = QStringLiteral("f.csv");
    const hy3::FareCsv csv = hy3::FareCsv::read(input, label);
    if (csv.problems.isEmpty() == csv.rows.empty()) {
        return QStringLiteral("rows and problems disagree");
    }
    if (!csv.problems.isEmpty()) {
        return csv.warnings.isEmpty() ? QString() : QStringLiteral("warnings of a refused file");
    }
    if (csv.rows.size() > size_t{kFareRows}) {
        return QStringLiteral("more stops than a route holds");
    }
    const FareFileEncoding encoded = encodeFareFile(csv.rows);
    if (encoded.error) {
        return QStringLiteral("stops taken cannot be encoded: ") + encoded.error->reason;
    }
    std::vector<FareRow> expected = csv.rows;
    qsizetype changed = 0;
    for (FareRow& row : expected) {
        const QString written = sjis::decode(*sjis::encode(row.StopName));
        changed += written != row.StopName ? 1 : 0;
        row.StopName = written;
    }
    if (changed != csv.warnings.size()) {
        return QStringLiteral("%1 names change and %2 warnings say so")
            .arg(changed)
            .arg(csv.warnings.size());
    }
    const hy3::Hy3File file = hy3::Hy3File::read(encoded.bytes, QStringLiteral("f.hy3"));
    if (!file.problems.isEmpty() || !file.warnings.isEmpty()) {
        return QStringLiteral("the tool finds fault with what it encoded");
    }
    if (file.rows != expected) {
        return QStringLiteral("the fare data encoded reads back to other stops");
    }
    const hy3::FareCsv again = hy3::FareCsv::read(hy3::FareCsv::write(csv.rows), label);
    if (!again.problems.isEmpty() || again.rows != csv.rows || again.warnings != csv.warnings) {
        return QStringLiteral("the CSV written of the stops reads back otherwise");
    }
    return {};
}

} // namespace fareboard::fuzz
