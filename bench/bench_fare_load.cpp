// How much a route setting's file load costs over merely reading the file's bytes.

#include "operation/DataIo.h"
#include "operation/FareFileFormat.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace fareboard;

namespace {

constexpr int kRuns = 200;

QByteArray fullRoute() {
    std::vector<FareRow> rows(kFareRows);
    for (int r = 0; r < kFareRows; ++r) {
        rows[size_t(r)].StopName = QStringLiteral("市役所前%1番のりば（北口）").arg(r + 1);
        rows[size_t(r)].TicketNo = int16_t(r + 1);
        for (int c = 0; c < kFareColumns; ++c) {
            rows[size_t(r)].Cols[size_t(c)] = int16_t(100 + 10 * c);
        }
    }
    return encodeFareFile(rows).bytes;
}

template <typename Work> double nanosecondsPerRun(Work work) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kRuns; ++i) {
        work();
    }
    return double(timer.nsecsElapsed()) / kRuns;
}

} // namespace

int main() {
    QTemporaryDir folder;
    const QString path = folder.filePath("1.hy3");
    QFile out(path);
    const QByteArray bytes = fullRoute();
    if (!folder.isValid() || !out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    out.close();

    auto io = std::make_unique<DataIo>();
    qint64 loaded = 0;
    const double load =
        nanosecondsPerRun([&] { loaded += io->LoadFareFile(path, 1).kind == LoadOutcome::Loaded; });
    qint64 read = 0;
    const double raw = nanosecondsPerRun([&] {
        QFile in(path);
        read += in.open(QIODevice::ReadOnly) ? in.readAll().size() : 0;
    });
    if (loaded != kRuns || read != qint64(kRuns) * bytes.size()) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
    }
    std::printf("301-row fare file, %lld bytes, %d runs\n", qlonglong(bytes.size()), kRuns);
    std::printf("LoadFareFile  %9.1f us per load\n", load / 1000);
    std::printf("QFile read    %9.1f us per read\n", raw / 1000);
    std::printf("ratio load / raw read: %.1f\n", load / raw);
    return 0;
}
