// How long one announcement takes to make against how long it speaks: MeCab's reading and
// espeak-ng's synthesis to memory, the work a press of "送り" does before the speech plays.
// The goal is at most 0.05 (a 4-second announcement ready in 200 ms). Also the engine's start
// (dictionaries, voice, pipeline), which the first announcement waits for.
#include "BenchTable.h"
#include "core/speech/EspeakSynthesizer.h"
#include "core/speech/MecabReader.h"
#include "core/speech/SpeechDictionaries.h"
#include "core/speech/SpeechReader.h"
#include "core/speech/SpeechSound.h"
#include "core/speech/SpeechText.h"
#include "media/JapaneseSpeechEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <array>
#include <cstdio>
#include <string>

namespace {

constexpr int kRuns = 20;
// A bus announcer's pace, in morae a second.
constexpr double kAnnouncerPace = 5.5;

// The morae of the kana the synthesiser is given: every kana but the small ones that join the
// one before, with ー, ッ and ン each one.
int moraeOf(const QString& kana) {
    int morae = 0;
    for (const QChar c : kana) {
        const bool small = QStringLiteral("ャュョァィゥェォ").contains(c);
        if (((c >= u'ァ' && c <= u'ヺ') || c == u'ー') && !small) {
            ++morae;
        }
    }
    return morae;
}
constexpr double kGoal = 0.05;
// What the engine's start is held against: a frame of a 60 Hz screen.
constexpr double kFrameMs = 1000.0 / 60.0;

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
        const auto engine = japaneseSpeechFactory(QStringLiteral("fakesink"),
                                                  QCoreApplication::applicationDirPath())();
        const double startMs = double(timer.nsecsElapsed()) / 1e6;
        if (!engine) {
            std::printf("bench_speech_synthesis: the speech engine cannot start here, nothing "
                        "measured\n");
            return 0;
        }
        bench::printRow("the speech engine's start, at the first announcement", startMs, "ms",
                        "a 60 Hz frame", kFrameMs);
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
    // The announcements' own reading: the readings list (none here), the rules, the kanji list.
    SpeechReader speech(*reader);
    RecordedWords recordings(SoundDecoder(), synthesizer->sampleRate());
    for (size_t i = 0; i < kAnnouncements.size(); ++i) {
        const QString& text = kAnnouncements[i];
        qint64 readNs = 0;
        qint64 totalNs = 0;
        size_t samples = 0;
        for (int run = 0; run < kRuns; ++run) {
            QElapsedTimer timer;
            timer.start();
            const SpeechScript script = speech.read(text);
            readNs += timer.nsecsElapsed();
            const auto pcm = scriptSamples(script, *synthesizer, recordings, voice);
            totalNs += timer.nsecsElapsed();
            if (!pcm) {
                std::printf("synthesis failed\n");
                return 1;
            }
            samples = pcm->size();
        }
        const double seconds = double(samples) / synthesizer->sampleRate();
        const int morae = moraeOf(speech.read(text).shown());
        bench::printRow("announcement " + std::to_string(i + 1) + " at the default rate (" +
                            std::to_string(voice.rate) + "), morae a second",
                        morae / seconds, "morae/s", "a bus announcer's pace", kAnnouncerPace);
        const double made = double(totalNs) / kRuns / 1e9;
        bench::printRow("announcement " + std::to_string(i + 1) + " made (MeCab " +
                            std::to_string(int(double(readNs) / kRuns / 1e3)) + " us), per " +
                            "second spoken",
                        1000 * made / seconds, "ms", "the goal", 1000 * kGoal);
    }
    return 0;
}
