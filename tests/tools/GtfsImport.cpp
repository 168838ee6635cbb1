// GtfsImport: an import run and the files it wrote read back.
#include "GtfsImport.h"

#include "FareCsv.h"
#include "core/fares/DataIo.h"
#include "core/rules/BoardRefresh.h"

#include <QDir>
#include <QTest>

namespace fareboard::test {

// The folder is listed whatever the exit code, so a test of a refused feed can check that nothing
// was written. QDir::System makes entries such as a FIFO show up too.
Import importTrip(const TempFolder& folder, const QString& feed, const QString& trip,
                  const QString& route, const QStringList& more) {
    QDir().mkpath(folder.path("out"));
    Import import;
    import.run = runHy3Tool(
        QStringList{"gtfs", feed, "--trip", trip, "--route", route, folder.path("out")} + more);
    import.written = QDir(folder.path("out")).entryList(QDir::Files | QDir::System);
    return import;
}

Import importFeed(const TempFolder& folder, const GtfsFeed& feed, const QStringList& more) {
    QDir().mkpath(folder.path("feed"));
    return importTrip(folder, feed.writeFolder(folder.path("feed")), "T1", "1", more);
}

std::vector<FareRow> writtenRows(const TempFolder& folder, const QString& route) {
    const QString path = folder.path("out/" + route + ".csv");
    const hy3::FareCsv csv = hy3::FareCsv::read(readAll(path), path);
    if (!csv.problems.isEmpty()) {
        qWarning() << csv.problems;
    }
    return csv.rows;
}

// Element n of the result belongs to row n + 1. When the data does not load the board is empty,
// which showsEveryRide() catches by comparing the sizes.
std::vector<BoardCells> boardAlong(const TempFolder& folder, const QString& route) {
    DataIo data;
    if (data.LoadFareFile(folder.path("out/" + route + ".hy3"), 1) != LoadOutcome::Loaded) {
        qWarning("the simulator does not load %s.hy3", qPrintable(route));
        return {};
    }
    std::vector<BoardCells> board;
    for (int16_t row = 1; row <= data.RowCount(); ++row) {
        const BoardRefresh refresh =
            planRefresh({data.FareTable(row), row, 1, route}, RefreshOptions{}, QDateTime());
        BoardCells cells{};
        for (size_t n = 0; n < cells.size(); ++n) {
            // -99999 marks a cell whose value has no number, so it cannot pass for 0 or a fare in
            // the comparisons.
            cells[n] = int(refresh.cells[n].value_or(DegitValue()).number().value_or(-99999));
        }
        board.push_back(cells);
    }
    return board;
}

bool showsEveryRide(const TempFolder& folder,
                    const std::function<int(size_t from, size_t to)>& expected) {
    const std::vector<FareRow> rows = writtenRows(folder);
    const std::vector<BoardCells> board = boardAlong(folder);
    // QCOMPARE leaves the enclosing function with a plain return, which does not fit one returning
    // bool. The lambda takes that return, and currentTestFailed() then stops the loop.
    [&] { QCOMPARE(board.size(), rows.size()); }();
    for (size_t to = 0; to < board.size() && !QTest::currentTestFailed(); ++to) {
        const int ticket = rows[to].TicketNo;
        [&] {
            // Checked first because ticket - 1 and held - 1 index the 40 cells below.
            QVERIFY(ticket >= 1 && ticket <= 40);
            // Together with the next check, a ticket number equals the one before or is one
            // higher, as in 1, 1, 2, 3.
            QVERIFY(to == 0 ? ticket == 1 : ticket - rows[to - 1].TicketNo <= 1);
            QVERIFY(to == 0 || ticket >= rows[to - 1].TicketNo);
            for (size_t from = 0; from < to; ++from) {
                // Stops sharing a ticket share a cell: with tickets 1, 1, 2, the first cell at the
                // third stop must equal both expected(0, 2) and expected(1, 2).
                const int held = rows[from].TicketNo;
                QVERIFY2(
                    board[to][size_t(held - 1)] == expected(from, to),
                    qPrintable(QStringLiteral("from stop %1 (ticket %2) to stop %3: %4, not %5")
                                   .arg(from + 1)
                                   .arg(held)
                                   .arg(to + 1)
                                   .arg(board[to][size_t(held - 1)])
                                   .arg(expected(from, to))));
            }
            // Where a ticket is first issued nobody holding it alights yet.
            const bool firstOfZone = to == 0 || ticket > rows[to - 1].TicketNo;
            QVERIFY(!firstOfZone || board[to][size_t(ticket - 1)] == 0);
            for (int n = ticket + 1; n <= 40; ++n) {
                QCOMPARE(board[to][size_t(n - 1)], 0);
            }
        }();
    }
    return !QTest::currentTestFailed();
}

} // namespace fareboard::test
