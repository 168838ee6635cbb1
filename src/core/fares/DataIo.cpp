// DataIo: loading a route's fare data file whole, and reading its cells.
#include "core/fares/DataIo.h"

#include "core/fares/FareFileFormat.h"
#include "core/platform/Int16.h"
#include "core/platform/ReadOnlyFile.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <span>
#include <vector>

namespace fareboard {

namespace {

constexpr int kFirstColumnField = 3;
constexpr qint64 kMaxRowBytes = kFareRowFixedBytes + 65535; // the longest name a row can hold

// The row (from 1) that starts at the offset of the rows' bytes, the rows before it whole.
int rowStartingAt(const QByteArray& rows, qint64 offset) {
    int row = 1;
    for (qint64 at = 0; at < offset; ++row) {
        at += kFareRowFixedBytes + qFromLittleEndian<uint16_t>(rows.constData() + at);
    }
    return row;
}

void checkIndex(int index, int first, int last) {
    if (index < first || index > last) {
        throw AppError(ErrorNumber::SubscriptOutOfRange);
    }
}

// A number or numeric text as a 16-bit value, rounded half to even as the board's runtime does.
int16_t toInt16(const QVariant& value) {
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number)) {
        throw AppError(ErrorNumber::Overflow);
    }
    const double rounded = std::nearbyint(number);
    if (rounded < std::numeric_limits<int16_t>::min() ||
        rounded > std::numeric_limits<int16_t>::max()) {
        throw AppError(ErrorNumber::Overflow);
    }
    return static_cast<int16_t>(rounded);
}

// Reads a whole fare data file into the first rows of the table and sets `count` to how many,
// or says why it is refused; the file is closed on return. Raises AppError for a file that
// cannot be read; a damaged one leaves the table part-written.
LoadOutcome readFareFile(const QString& path, int16_t section, std::span<FareRow> table,
                         int16_t& rowCount) {
    std::optional<ReadOnlyFile> file;
    try {
        file.emplace(path);
    } catch (const AppError& error) {
        if (error.number() == ErrorNumber::FileNotFound) {
            return {LoadOutcome::NotFound, std::nullopt, std::nullopt};
        }
        throw;
    }
    const QByteArray head = file->read(2);
    if (head.isEmpty()) {
        return {LoadOutcome::NoRows, std::nullopt, std::nullopt}; // declares no rows
    }
    const std::optional<int16_t> count = readRowCount(head);
    if (!count) {
        return LoadOutcome::damaged({FareFileDamage::NoRowCount, 0, 0});
    }
    if (*count == 0) {
        return {LoadOutcome::NoRows, std::nullopt, std::nullopt};
    }
    if (*count < 0 || *count > kFareRows) {
        return LoadOutcome::damaged({FareFileDamage::RowCountOutOfRange, *count, 0});
    }
    // The last stop can be stepped to but not started from.
    if (*count - 1 < section) {
        return {LoadOutcome::SectionBeyondData, std::nullopt, std::nullopt};
    }
    const QByteArray body = file->read(*count * kMaxRowBytes);
    if (const std::optional<FareFileError> error = parseFareRowsInto(body, table.first(*count))) {
        return LoadOutcome::damaged(
            {FareFileDamage::RowsCut, *count, rowStartingAt(body, error->offset)});
    }
    rowCount = *count;
    return {LoadOutcome::Loaded, std::nullopt, std::nullopt};
}

} // namespace

DataIo::DataIo(const DataIo& other)
    : m_fareTable(std::make_unique<FareRows>(*other.m_fareTable)), m_routeNo(other.m_routeNo),
      m_startSection(other.m_startSection), m_rowCount(other.m_rowCount), m_curRow(other.m_curRow) {
}

DataIo& DataIo::operator=(const DataIo& other) {
    if (this != &other) {
        *this = DataIo(other);
    }
    return *this;
}

QString DataIo::RouteFileNo(const QString& routeNo) {
    qsizetype begin = 0;
    while (begin < routeNo.size() && routeNo[begin] == u' ') {
        ++begin;
    }
    qsizetype end = begin;
    while (end < routeNo.size() && routeNo[end] >= u'0' && routeNo[end] <= u'9') {
        ++end;
    }
    while (begin < end && routeNo[begin] == u'0') {
        ++begin;
    }
    return begin == end ? QStringLiteral("0") : routeNo.mid(begin, end - begin);
}

QString DataIo::withSeparator(const QString& folder) {
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

QString DataIo::FareFileName(const QString& folder, const QString& routeNo) {
    return withSeparator(folder) + RouteFileNo(routeNo) + QStringLiteral(".hy3");
}

const FareRow& DataIo::FareTable(int row) const {
    checkIndex(row, 1, kFareRows);
    return (*m_fareTable)[static_cast<size_t>(row - 1)];
}

FareRow& DataIo::row(int row) {
    checkIndex(row, 1, kFareRows);
    return (*m_fareTable)[static_cast<size_t>(row - 1)];
}

// Row, then column, as every table is addressed.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void DataIo::SetFareField(int row, int field, const QVariant& value) {
    FareRow& target = this->row(row);
    if (field == 1) {
        target.StopName = value.toString();
        return;
    }
    if (field == 2) {
        target.TicketNo = toInt16(value);
        return;
    }
    const int column = field - kFirstColumnField + 1;
    checkIndex(column, 1, kFareColumns);
    target.Cols[static_cast<size_t>(column - 1)] = toInt16(value);
}

void DataIo::ClearFareTable() {
    m_fareTable->fill(FareRow{});
}

LoadOutcome DataIo::LoadFareFile(const QString& path, int16_t section) {
    try {
        int16_t rowCount = 0;
        LoadOutcome outcome = readFareFile(path, section, *m_loadingTable, rowCount);
        if (outcome.kind != LoadOutcome::Loaded) {
            return outcome;
        }
        // Only a file read whole gets here, so the table and route state change together.
        const int16_t curRow = int16::sub(section, 1);
        std::fill(m_loadingTable->begin() + rowCount, m_loadingTable->end(), FareRow{});
        std::swap(m_fareTable, m_loadingTable);
        m_rowCount = rowCount;
        m_curRow = curRow;
        return {LoadOutcome::Loaded, std::nullopt, std::nullopt};
    } catch (const AppError& error) {
        return LoadOutcome::failed(error);
    } catch (const std::bad_alloc&) {
        return LoadOutcome::failed(AppError(ErrorNumber::OutOfMemory));
    }
}

} // namespace fareboard
