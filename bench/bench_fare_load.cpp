// How much a route setting's file load costs over merely reading the file's bytes.

#include "BenchTable.h"
#include "core/fares/DataIo.h"
#include "core/fares/FareFileFormat.h"
#include "core/platform/AppError.h"
#include "core/platform/WholeFileWrite.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace fareboard;

namespace {

// LoadFareFile and the plain read each have to run 21 x 100 = 2100 times, because the check after
// the timing multiplies these two constants to know what the counters should have reached.
constexpr int kRounds = 21;
constexpr int kRunsPerRound = 100;

QByteArray fullRoute() {
    std::vector<FareRow> rows(kFareRows);
    for (int r = 0; r < kFareRows; ++r) {
        rows[size_t(r)].StopName = QStringLiteral("市役所前%1番のりば（北口）").arg(r + 1);
        rows[size_t(r)].TicketNo = int16_t(r + 1);
        for (int c = 0; c < kFareColumns; ++c) {
            // Column 0 holds 100, column 1 holds 110 and column 10 holds 200, the same in each
            // row; only the stop name and ticket number differ from row to row.
            rows[size_t(r)].Cols[size_t(c)] = int16_t(100 + 10 * c);
        }
    }
    return encodeFareFile(rows).bytes;
}

} // namespace

int main() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("1.hy3"));
    const QByteArray bytes = fullRoute();
    try {
        writeWholeFile(path, bytes);
    } catch (const AppError& error) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), error.what());
        return 1;
    }

    auto io = std::make_unique<DataIo>();
    qint64 loaded = 0;
    qint64 read = 0;
    // Each lambda adds its result to a counter outside it, so a failed load or open costs no
    // branch in the timed code and still shows up in the totals below.
    const auto [load, raw] = bench::medianNanosecondsSideBySide(
        kRounds, kRunsPerRound,
        [&] { loaded += io->LoadFareFile(path, 1).kind == LoadOutcome::Loaded; },
        [&] {
            QFile in(path);
            read += in.open(QIODevice::ReadOnly) ? in.readAll().size() : 0;
        });
    const qint64 runs = qint64(kRounds) * kRunsPerRound;
    // A load that is not Loaded adds 0 instead of 1, and a failed open adds 0 bytes, so one bad
    // run among the 2100 is enough to drop the timings instead of printing them.
    if (loaded != runs || read != runs * bytes.size()) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
    }
    bench::printRow("LoadFareFile of a 301-row file (" + std::to_string(bytes.size() / 1024) +
                        " KiB)",
                    load / 1000, "us", "reading its bytes with QFile", raw / 1000);
    return 0;
}
