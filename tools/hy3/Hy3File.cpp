// Hy3File: a fare data file read strictly, each faulty row pointed at.
#include "Hy3File.h"

#include "Hy3Messages.h"
#include "ProblemList.h"
#include "core/board/BoardLayout.h"
#include "core/fares/FareFileFormat.h"

#include <QtEndian>

#include <algorithm>

namespace fareboard::hy3 {

namespace {

// Reads a fare data file in stages: the row count, the rows, then the names, each stage relying on
// the one before. A bad count ends the reading at once, while faults in the rows are gathered so
// that they can be told together. Rows are handed over only when there is no problem, and bytes
// after the last row are merely a warning.
constexpr qint64 kRowsOffset = 2;
constexpr int kFareCells = BoardLayout::kCellCount;

// The byte offset of each row read, for pointing at a faulty one.
std::vector<qint64> rowOffsets(const QByteArray& bytes, size_t rows) {
    std::vector<qint64> offsets;
    qint64 offset = kRowsOffset;
    for (size_t r = 0; r < rows; ++r) {
        offsets.push_back(offset);
        // A row begins with the byte length of its name, so a row at 2 with an 8-byte name puts
        // the next at 10 + kFareRowFixedBytes. Only rows already parsed may be walked, as nothing
        // here checks the end of the bytes.
        offset += kFareRowFixedBytes + qFromLittleEndian<uint16_t>(bytes.constData() + offset);
    }
    return offsets;
}

std::optional<QString> countProblem(const std::optional<int16_t>& count) {
    if (!count) {
        return text(Msg::CountMissing);
    }
    if (*count == 0) {
        return text(Msg::CountZero);
    }
    if (*count < 0) {
        return message(Msg::CountNegative, *count);
    }
    if (*count > kFareRows) {
        return message(Msg::CountOver, *count);
    }
    return std::nullopt;
}

} // namespace

Hy3File Hy3File::read(const QByteArray& bytes, const QString& label) {
    Hy3File file;
    const std::optional<int16_t> count = readRowCount(bytes);
    if (const std::optional<QString> problem = countProblem(count)) {
        file.problems.append(message(Msg::AtOffset, label, 0, *problem));
        return file;
    }
    FareRowsResult result = parseFareRows(bytes, kRowsOffset, *count);
    ProblemList problems(label);
    if (result.error) {
        // The faulty row is the one after those read: with 3 whole rows it is row 4.
        problems.add(message(Msg::AtOffset, label, result.error->offset,
                             message(Msg::RowTruncated, result.rows.size() + 1, *count)));
    }
    const std::vector<qint64> offsets = rowOffsets(bytes, result.rows.size());
    for (size_t r = 0; r < result.rows.size(); ++r) {
        // CP932 has no U+FFFD of its own: the decoder put it for bytes it could not read.
        if (result.rows[r].StopName.contains(QChar(0xFFFD))) {
            // The name starts 2 bytes into its row, after its length.
            problems.add(
                message(Msg::AtOffset, label, offsets[r] + 2, message(Msg::NameUnreadable, r + 1)));
        }
    }
    file.problems = problems.lines();
    if (!problems.isEmpty()) {
        return file;
    }
    if (result.endOffset < bytes.size()) {
        file.warnings.append(message(
            Msg::Warning, message(Msg::TrailingBytes, label, bytes.size() - result.endOffset)));
    }
    file.rows = std::move(result.rows);
    return file;
}

QString Hy3File::summary(const QString& label) const {
    int16_t highest = 0;
    for (const FareRow& row : rows) {
        // Needs at least one row. Only the first kFareCells columns count, and the highest fare
        // starts from 0, so negative cells never show.
        highest =
            std::max(highest, *std::max_element(row.Cols.begin(), row.Cols.begin() + kFareCells));
    }
    return message(Msg::FareSummary, label, rows.size(), rows.front().StopName,
                   rows.back().StopName, highest);
}

} // namespace fareboard::hy3
