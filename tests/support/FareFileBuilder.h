// FareFileBuilder: fare data files for tests, broken ones too.
#pragma once

#include "core/fares/FareRow.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace fareboard::test {

// Builds fare data files for tests, including the broken ones no tool would write.
class FareFileBuilder {
public:
    // Stop r (from 1) of a numbered route: name "停留所r", ticket r, column c = r × 100 + c.
    static FareRow numberedStop(int r);

    FareFileBuilder& stops(int count); // appends numbered stops after the ones already there
    FareFileBuilder& stop(FareRow row);
    FareFileBuilder& declaredRows(int16_t count); // the row count written, instead of the real one
    FareFileBuilder& cutBy(qsizetype bytes);      // drops this many bytes from the end

    const std::vector<FareRow>& rows() const { return m_rows; }
    // The file's bytes; fails the test (qFatal) if the rows cannot be encoded.
    QByteArray bytes() const;

private:
    std::vector<FareRow> m_rows;
    std::optional<int16_t> m_declaredRows;
    qsizetype m_cut = 0;
};

} // namespace fareboard::test
