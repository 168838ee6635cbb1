// The libFuzzer entry of one reader's fuzz target, fuzz_<FAREBOARD_FUZZ_READER>: a failed check
// aborts with what did not hold, so libFuzzer keeps the input like any crash.
#include "ReaderChecks.h"
#include "core/platform/ShiftJis.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const fareboard::fuzz::CheckedReader& reader() {
    static const fareboard::fuzz::CheckedReader* const chosen =
        fareboard::fuzz::checkedReader(FAREBOARD_FUZZ_READER);
    if (chosen == nullptr) {
        std::fprintf(stderr, "no checked reader named %s\n", FAREBOARD_FUZZ_READER);
        std::abort();
    }
    return *chosen;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // iconv loads and keeps its CP932 tables on first use: done here, that is not taken for a
    // leak of the first input.
    (void)fareboard::sjis::encode(QStringLiteral("駅"));
    (void)fareboard::sjis::decode(QByteArrayLiteral("\x89\x77"));
    (void)reader();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString problem = reader().check(input);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", FAREBOARD_FUZZ_READER, problem.toUtf8().constData());
        std::abort();
    }
    return 0;
}
