// DataIo: the fare table of the route loaded, LoadFareFile and the route's state.
#pragma once

#include "core/fares/FareRow.h"
#include "core/platform/AppError.h"

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace fareboard {

// How a fare data file is broken: what its row count says cannot be, or its rows end early.
struct FareFileDamage {
    enum What { NoRowCount, RowCountOutOfRange, RowsCut };

    What what = NoRowCount;
    int16_t rowCount = 0; // as the file declares it
    int cutRow = 0;       // RowsCut: the row (from 1) that the file ends inside
    bool operator==(const FareFileDamage&) const = default;
};

// What LoadFareFile made of a route's file; Failed carries the error the user is shown,
// Damaged what is broken.
struct LoadOutcome {
    enum Kind { Loaded, NotFound, NoRows, SectionBeyondData, Damaged, Failed };

    Kind kind = Loaded;
    std::optional<AppError> error;        // set for Failed only
    std::optional<FareFileDamage> damage; // set for Damaged only

    static LoadOutcome failed(const AppError& error) { return {Failed, error, std::nullopt}; }
    static LoadOutcome damaged(const FareFileDamage& damage) {
        return {Damaged, std::nullopt, damage};
    }
    bool operator==(Kind other) const { return kind == other; }
};

// The fare table of the loaded route and the route state, read by the board refresh and the
// data step. One instance, owned by the application.
class DataIo {
public:
    DataIo() = default;
    DataIo(const DataIo& other);
    DataIo& operator=(const DataIo& other);
    DataIo(DataIo&&) = default;
    DataIo& operator=(DataIo&&) = default;
    ~DataIo() = default;

    // The route number without leading zeros, as used in file names: "00012" gives "12", an
    // empty number "0". The leading decimal digits are read; anything after them is ignored.
    static QString RouteFileNo(const QString& routeNo);
    // The folder with "/" appended, unless it is empty or already ends in "/".
    static QString withSeparator(const QString& folder);
    // folder + RouteFileNo + ".hy3"; an empty folder gives the bare file name.
    static QString FareFileName(const QString& folder, const QString& routeNo);

    // Row 1 … 301 of the table; any other row raises SubscriptOutOfRange (9).
    const FareRow& FareTable(int row) const;

    // Writes one field of a row: field 1 the stop name (the value as text), 2 the ticket
    // number, 3 … 152 columns 1 … 150. A row outside 1 … 301 or a column outside 1 … 150
    // raises SubscriptOutOfRange (9); a number that does not fit in 16 bits, or a value that
    // is not a number, raises Overflow (6).
    void SetFareField(int row, int field, const QVariant& value);
    void ClearFareTable();

    // Reads a route's fare data file into the table. Only a Loaded outcome changes anything:
    // then the table holds the file's rows (the rest empty), RowCount its row count and
    // CurRow section − 1. A refused or unreadable file leaves table and route state as they were.
    // A file whose row count cannot be (none, negative, above the table's 301) or whose rows
    // end before it is Damaged, whatever the section: no section could set it.
    LoadOutcome LoadFareFile(const QString& path, int16_t section);

    const QString& RouteNo() const { return m_routeNo; }
    void setRouteNo(const QString& routeNo) { m_routeNo = routeNo; }
    int16_t StartSection() const { return m_startSection; }
    void setStartSection(int16_t section) { m_startSection = section; }
    // Rows of the loaded route, never more than the table holds.
    int16_t RowCount() const { return m_rowCount; }
    // The current stop, from 0: the row shown is FareTable(CurRow() + 1).
    int16_t CurRow() const { return m_curRow; }
    void setCurRow(int16_t row) { m_curRow = row; }

private:
    using FareRows = std::array<FareRow, kFareRows>;

    FareRow& row(int row);

    std::unique_ptr<FareRows> m_fareTable = std::make_unique<FareRows>();
    // A file is read into this table and swapped in when read whole, so a load neither
    // allocates nor copies the rows and a refused file leaves the table as it was.
    std::unique_ptr<FareRows> m_loadingTable = std::make_unique<FareRows>();
    QString m_routeNo;
    int16_t m_startSection = 0;
    int16_t m_rowCount = 0;
    int16_t m_curRow = 0;
};

} // namespace fareboard
