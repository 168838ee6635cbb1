// The benchmarks' table: rows of a figure, what it is held against and their ratio.
#pragma once

// What every benchmark prints: rows of the one table `make bench` shows (the figure, what it is
// held against, and their ratio), and timing by medians of alternating rounds, so a machine
// busy with something else moves both sides of a ratio alike.

#include <QElapsedTimer>
#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace fareboard::bench {

// One row: `figure` measured as `measured` (already in `unit`), against `reference` of the same
// unit, described by `against`. scripts/run-benchmarks.sh gathers the rows into the table.
// The ratio is given where it is not the two figures' own: a median of the ratios of pairs
// measured side by side, say.
inline void printRow(const std::string& figure, double measured, const std::string& unit,
                     const std::string& against, double reference, double ratio) {
    std::printf("@row\t%s\t%.3g %s\t%s: %.3g %s\t%.2f\n", figure.c_str(), measured, unit.c_str(),
                against.c_str(), reference, unit.c_str(), ratio);
    std::fflush(stdout);
}

inline void printRow(const std::string& figure, double measured, const std::string& unit,
                     const std::string& against, double reference) {
    printRow(figure, measured, unit, against, reference,
             reference > 0 ? measured / reference : 0.0);
}

// The system's monotonic clock in nanoseconds: the clock the programs' own traces use, shared
// by every process.
inline qint64 monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

inline double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The median time of one run of each piece of work, in nanoseconds: `rounds` rounds in which
// each does `runs` runs in turn.
template <typename First, typename Second>
std::pair<double, double> medianNanosecondsSideBySide(int rounds, int runs, First first,
                                                      Second second) {
    std::vector<double> firstTimes;
    std::vector<double> secondTimes;
    const auto timeOf = [runs](auto& work) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < runs; ++i) {
            work();
        }
        return double(timer.nsecsElapsed()) / runs;
    };
    for (int r = 0; r < rounds; ++r) {
        firstTimes.push_back(timeOf(first));
        secondTimes.push_back(timeOf(second));
    }
    return {median(firstTimes), median(secondTimes)};
}

} // namespace fareboard::bench
