// The peak memory of hy3tool encode on a CSV of the largest size it takes (64 MiB), as a ratio
// to the input's size; and the time to refuse a name of that size made of a character CP932
// lacks, as a ratio to the time to encode the first file.

#include "BenchTable.h"
#include "ToolRun.h"
#include "core/platform/AppError.h"
#include "core/platform/ShiftJis.h"
#include "core/platform/WholeFileWrite.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <malloc.h>

#include <iterator>
#include <string>
#include <vector>

using namespace fareboard;

namespace {

constexpr qsizetype kInputBytes = qsizetype{64} * 1024 * 1024;
constexpr int kStops = 301;
constexpr int kColumns = 150;

// A CSV of exactly kInputBytes that encode takes: 301 stops, each named by `name`, with 150
// fares padded by blanks to fill the size, then blank lines.
QByteArray largestCsv(const QString& name) {
    QByteArray csv = "停名,整理券番号";
    for (int c = 1; c <= kColumns; ++c) {
        csv += ',' + QByteArray::number(c);
    }
    csv += '\n';
    const QByteArray nameBytes = name.toUtf8();
    const qsizetype perLine = (kInputBytes - csv.size()) / kStops;
    for (int r = 1; r <= kStops; ++r) {
        QByteArray line = nameBytes + ',' + QByteArray::number(r);
        const qsizetype padding = perLine - line.size() - 1 - kColumns * 4;
        for (int c = 0; c < kColumns; ++c) {
            line += ',' + QByteArray(padding / kColumns + (c < padding % kColumns ? 1 : 0), ' ') +
                    "170";
        }
        csv += line + '\n';
    }
    return csv + QByteArray(kInputBytes - csv.size(), '\n');
}

} // namespace

int main() {
    QTemporaryDir folder;
    const QString kanji = QString(QStringLiteral("駅")).repeated(32767); // 65534 CP932 bytes
    struct Input {
        const char* what;
        std::function<QByteArray()> bytes;
        int status;
    };
    const Input inputs[] = {
        {"301 longest names in kanji, UTF-8", [&] { return largestCsv(kanji); }, 0},
        {"301 longest names in kanji, Shift_JIS",
         [&] { return sjis::encode(QString::fromUtf8(largestCsv(kanji))).value_or(QByteArray()); },
         0},
        {"301 longest names in ASCII, UTF-8", [] { return largestCsv(QString(65535, u'A')); }, 0},
        {"one name of 21 million characters CP932 lacks",
         [] {
             return QByteArray("停名,整理券番号\n") +
                    QString(kInputBytes / 3 - 16, QChar(0x20AC)).toUtf8() + ",1\n";
         },
         1},
    };
    // Every input is made, written and let go before the first run, so this process is small
    // when it forks.
    std::vector<QString> paths;
    std::vector<qsizetype> sizes;
    for (const Input& input : inputs) {
        paths.push_back(folder.filePath(QStringLiteral("in%1.csv").arg(paths.size())));
        try {
            const QByteArray bytes = input.bytes();
            sizes.push_back(bytes.size());
            writeWholeFile(paths.back(), bytes);
        } catch (const AppError& error) {
            std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(paths.back()), error.what());
            return 1;
        }
    }
    ::malloc_trim(0);
    double acceptedSeconds = 0;
    for (size_t i = 0; i < std::size(inputs); ++i) {
        const Input& input = inputs[i];
        const fareboard::bench::ToolRun run = fareboard::bench::runTool(
            HY3TOOL_PATH, {QByteArrayLiteral("encode"), QFile::encodeName(paths[i]),
                           QFile::encodeName(folder.filePath(QStringLiteral("out.hy3")))});
        if (run.status != input.status) {
            std::fprintf(stderr, "hy3tool encode of %s ended with %d\n", input.what, run.status);
            return 1;
        }
        const double inputMiB = double(sizes[i]) / (1024 * 1024);
        fareboard::bench::printRow("hy3tool encode peak memory, " + std::string(input.what),
                                   run.peakMiB, "MiB", "the CSV's size", inputMiB);
        if (input.status == 0 && acceptedSeconds == 0) {
            acceptedSeconds = run.seconds;
        } else if (input.status != 0 && acceptedSeconds > 0) {
            fareboard::bench::printRow("hy3tool refusing that name", run.seconds, "s",
                                       "encoding the first CSV", acceptedSeconds);
        }
    }
    return 0;
}
