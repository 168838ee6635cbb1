// How soon a sound starts: from SndPlay (not waiting) until the audio sink has the sound's
// first buffer, for a WAV against 20 ms and a MIDI file, synthesised with its soundfont
// loaded at every open, against 60 ms. The sink is a fake one running in real time.
#include "BenchTable.h"
#include "core/platform/Sleeper.h"
#include "core/sound/mdlSndAPI.h"
#include "media/GstSoundBackend.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Returns at once, so a pause requested through the Sleeper adds nothing to the measured time.
class NoWaitSleeper : public fareboard::Sleeper {
public:
    void sleep(int) override {}
};

struct Case {
    const char* name;
    const char* file;
    double budgetMs;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    using namespace fareboard;
    auto backend = GstSoundBackend::create(QStringLiteral("fakesink sync=true"));
    // Without a backend the run ends with exit code 0, so it does not count as a failure.
    if (!backend) {
        std::printf("bench_sound_start: GStreamer cannot start here, nothing measured\n");
        return 0;
    }
    // Zero means no buffer yet. It is atomic so that the observer can store the time from a thread
    // other than the one polling below.
    std::atomic<Clock::rep> firstBuffer{0};
    backend->setFirstBufferObserver(
        [&firstBuffer](const QString&) { firstBuffer = Clock::now().time_since_epoch().count(); });
    NoWaitSleeper sleeper;
    mdlSndAPI api(*backend, sleeper, QStringLiteral("bench"));

    for (const Case& sound : {Case{"WAV", "route.wav", 20.0}, Case{"MIDI", "step.mid", 60.0}}) {
        const QString path =
            QStringLiteral(FAREBOARD_SAMPLES "/sounds/") + QLatin1String(sound.file);
        std::vector<double> times;
        const int warmUp = 2;
        const int rounds = 20;
        for (int round = 0; round < warmUp + rounds; ++round) {
            // Cleared before the start is taken, or the previous round's time would end the wait
            // at once.
            firstBuffer = 0;
            const Clock::time_point start = Clock::now();
            api.SndPlay(path, QStringLiteral("S1"), 0, 0);
            // The observer takes the time itself, so the 200 us poll delays only the loop, not the
            // figure. The wait gives up after 2 s.
            while (firstBuffer == 0 && Clock::now() - start < std::chrono::seconds(2)) {
                QThread::usleep(200);
            }
            // Times already kept are still reported: a failure in round 5 leaves those of rounds
            // 2, 3 and 4.
            if (firstBuffer == 0) {
                std::printf("bench_sound_start: %s never started\n", sound.name);
                break;
            }
            const Clock::time_point at{Clock::duration(firstBuffer.load())};
            // Rounds 0 and 1 run but are not kept, which leaves 20 times from 22 starts.
            if (round >= warmUp) {
                times.push_back(std::chrono::duration<double, std::milli>(at - start).count());
            }
        }
        if (times.empty()) {
            continue;
        }
        std::sort(times.begin(), times.end());
        const std::string what = std::string("SndPlay to the first audio buffer, ") + sound.name;
        // With 20 sorted times this is index 10, the upper of the two middle ones.
        bench::printRow(what + " (median)", times[times.size() / 2], "ms", "its budget",
                        sound.budgetMs);
        bench::printRow(what + " (worst)", times.back(), "ms", "its budget", sound.budgetMs);
    }
    api.SndCloseAll();
    return 0;
}
