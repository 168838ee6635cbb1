// FareFileBuilder: fare data files built in code.
#include "support/FareFileBuilder.h"

#include "core/fares/FareFileFormat.h"

#include <QtEndian>

namespace fareboard::test {

// Stop 3 gets ticket 3 and columns 301, 302 and so on, so a value tells its row and column. From
// stop 328 on, the values pass 32767 and no longer fit int16_t.
FareRow FareFileBuilder::numberedStop(int r) {
    FareRow row;
    row.StopName = QStringLiteral("停留所%1").arg(r);
    row.TicketNo = static_cast<int16_t>(r);
    for (int c = 1; c <= kFareColumns; ++c) {
        row.Cols[static_cast<size_t>(c - 1)] = static_cast<int16_t>(r * 100 + c);
    }
    return row;
}

FareFileBuilder& FareFileBuilder::stops(int count) {
    // Numbering goes on after the rows already there, those from stop() included: after two rows,
    // stops(3) adds 3, 4 and 5.
    const int first = static_cast<int>(m_rows.size()) + 1;
    for (int r = first; r < first + count; ++r) {
        m_rows.push_back(numberedStop(r));
    }
    return *this;
}

FareFileBuilder& FareFileBuilder::stop(FareRow row) {
    m_rows.push_back(std::move(row));
    return *this;
}

FareFileBuilder& FareFileBuilder::declaredRows(int16_t count) {
    m_declaredRows = count;
    return *this;
}

FareFileBuilder& FareFileBuilder::cutBy(qsizetype bytes) {
    m_cut = bytes;
    return *this;
}

QByteArray FareFileBuilder::bytes() const {
    FareFileEncoding encoding = encodeFareFile(m_rows);
    if (encoding.error) {
        qFatal("fare file fixture: %s", qPrintable(encoding.error->reason));
    }
    QByteArray bytes = std::move(encoding.bytes);
    if (m_declaredRows) {
        // Overwrites the first two bytes. This comes before the cut, which may leave fewer than
        // two bytes to write to.
        qToLittleEndian<int16_t>(*m_declaredRows, bytes.data());
    }
    bytes.chop(m_cut);
    return bytes;
}

} // namespace fareboard::test
