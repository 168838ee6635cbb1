// How long one announcement takes to make against how long it speaks: MeCab's reading and
// espeak-ng's synthesis to memory, the work a press of "送り" does before the speech plays.
// The goal is at most 0.05 (a 4-second announcement ready in 200 ms). Also the engine's start
// (dictionaries, voice, pipeline), which the control panel's load waits for.
#include "media/EspeakSynthesizer.h"
#include "media/JapaneseSpeechEngine.h"
#include "media/MecabReader.h"
#include "media/SpeechDictionaries.h"
#include "media/SpeechText.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <array>
#include <cstdio>

namespace {

constexpr int kRuns = 20;

const std::array<QString, 3> kAnnouncements{
    QStringLiteral("次は、市役所前です。お降りの方はお近くのボタンを押してください。"),
    QStringLiteral("整理券をお取りください。両替は停車中にお願いします。"),
    QStringLiteral("毎度ご乗車ありがとうございます。このバスは、中央停留所経由、駅前行きです。"
                   "運賃は２３０円です。次は、３丁目です。"),
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    using namespace fareboard;
    {
        QElapsedTimer timer;
        timer.start();
        const auto engine = japaneseSpeechFactory(QStringLiteral("fakesink"))();
        const double startMs = double(timer.nsecsElapsed()) / 1e6;
        if (!engine) {
            std::printf("bench_speech_synthesis: the speech engine cannot start here, nothing "
                        "measured\n");
            return 0;
        }
        std::printf("engine start: %.1f ms\n", startMs);
    }
    auto reader = MecabReader::open(systemDictionaryFolder(),
                                    busWordsDictionary(QCoreApplication::applicationDirPath()));
    auto synthesizer = EspeakSynthesizer::open();
    if (!reader || !synthesizer) {
        std::printf("bench_speech_synthesis: MeCab or espeak-ng cannot start here, nothing "
                    "measured\n");
        return 0;
    }
    const VoiceSettings voice;
    for (const QString& text : kAnnouncements) {
        qint64 readNs = 0;
        qint64 totalNs = 0;
        size_t samples = 0;
        for (int run = 0; run < kRuns; ++run) {
            QElapsedTimer timer;
            timer.start();
            const QString input = espeakInput(reader->reading(text));
            readNs += timer.nsecsElapsed();
            const auto pcm = synthesizer->synthesize(input, voice);
            totalNs += timer.nsecsElapsed();
            if (!pcm) {
                std::printf("synthesis failed\n");
                return 1;
            }
            samples = pcm->size();
        }
        const double seconds = double(samples) / synthesizer->sampleRate();
        const double made = double(totalNs) / kRuns / 1e9;
        std::printf("%s\n", qPrintable(text.left(24)));
        std::printf("  speech %.2f s, made in %.1f ms (reading %.2f ms)\n", seconds, made * 1000,
                    double(readNs) / kRuns / 1e6);
        std::printf("  ratio made / spoken: %.4f (goal 0.05)\n", made / seconds);
    }
    return 0;
}
