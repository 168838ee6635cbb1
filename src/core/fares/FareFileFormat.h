// The fare data file format (.hy3): its reading and writing and their faults.
#pragma once

#include "core/fares/FareRow.h"
#include "core/platform/AppError.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace fareboard {

// The fare data file (.hy3): little-endian, a 16-bit signed row count, then per row a 16-bit
// unsigned name length L, L bytes of CP932 name, a 16-bit ticket number and 150 16-bit columns.

constexpr int kFareRowFixedBytes = 2 + 2 + 2 * kFareColumns; // a row without its name bytes

// Where and why a fare data file could not be read.
struct FareFileError {
    ErrorNumber number; // InputPastEndOfFile for a truncated file, Overflow/SubscriptOutOfRange
    qint64 offset = 0;  // byte offset in the file where the fault was found
    QString reason;     // Japanese description for the user
};

struct FareRowsResult {
    std::vector<FareRow> rows;
    std::optional<FareFileError> error; // set when reading stopped
    qint64 endOffset = 0;               // offset just past the last row read
};

// Reads `count` rows starting at byte `offset` of the file bytes. Stops at the first row that
// does not fit in the bytes; never reads out of bounds and never reserves more than `count` rows.
FareRowsResult parseFareRows(const QByteArray& bytes, qint64 offset, int count);

// Reads as many rows as `rows` holds from the start of the bytes into them, or says where the
// first row that does not fit starts; the rows before it are then read, the rest untouched.
std::optional<FareFileError> parseFareRowsInto(const QByteArray& bytes, std::span<FareRow> rows);

// The 16-bit row count at the start of the file, or nothing when the file is shorter than 2 bytes.
std::optional<int16_t> readRowCount(const QByteArray& bytes);

// The bytes of a whole fare data file holding these rows. A name without a CP932 form or longer
// than 65535 bytes, or more than 32767 rows, is refused with the reason (nothing is returned).
struct FareFileEncoding {
    QByteArray bytes;
    std::optional<FareFileError> error; // offset = row index (from 0) of the refused row
};
FareFileEncoding encodeFareFile(const std::vector<FareRow>& rows);

} // namespace fareboard
