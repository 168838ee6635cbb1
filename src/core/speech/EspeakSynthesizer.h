// EspeakSynthesizer: espeak-ng's synthesiser with its Japanese voice, and its voices.
#pragma once

#include "core/speech/VoiceSettings.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace fareboard {

struct EspeakFunctions;

// Takes each run of samples as it is made, in order; false ends the making there.
using SampleSink = std::function<bool(std::span<const int16_t> samples)>;

// A sink that keeps every run, in order, at the end of samples.
inline SampleSink appendingTo(std::vector<int16_t>& samples) {
    return [&samples](std::span<const int16_t> run) {
        samples.insert(samples.end(), run.begin(), run.end());
        return true;
    };
}

// A voice or variant as espeak-ng lists it.
struct EspeakVoice {
    QString name; // what the dialog shows ("Japanese", "Adam")
    QString file; // what selects it: the voice's name, the variant's file name ("adam")

    bool operator==(const EspeakVoice&) const = default;
};

// espeak-ng's synthesiser with its Japanese voice, synthesising to memory: 16-bit mono samples
// at sampleRate(), no audio device, no file. espeak-ng keeps one synthesiser per process, so
// one of these may exist at a time; it is initialised here and terminated with the object.
class EspeakSynthesizer {
public:
    // A bound on one synthesis: ten minutes of speech (the text is bounded well below).
    static constexpr int kMaxSeconds = 600;

    ~EspeakSynthesizer();
    EspeakSynthesizer(const EspeakSynthesizer&) = delete;
    EspeakSynthesizer& operator=(const EspeakSynthesizer&) = delete;

    // None when espeak-ng's data does not load or has no Japanese voice. An empty folder is
    // the library's own data folder.
    static std::unique_ptr<EspeakSynthesizer> open(const QString& dataFolder = QString());

    int sampleRate() const { return m_sampleRate; }
    // The Japanese voices (never empty) and the variants any voice can take. MBROLA voices are
    // left out: they need the mbrola program and its voice files, which espeak-ng-data lacks.
    const std::vector<EspeakVoice>& voices() const { return m_voices; }
    const std::vector<EspeakVoice>& variants() const { return m_variants; }

    // The settings as they apply: an unknown voice is the first one, an unknown variant none.
    VoiceSettings effective(const VoiceSettings& settings) const;

    // The samples of a text made by espeakInput (phoneme input is on), spoken with the
    // settings; none when espeak-ng fails. An empty text gives no samples.
    std::optional<std::vector<int16_t>> synthesize(const QString& text,
                                                   const VoiceSettings& settings);
    // The same samples, handed to the sink as they are made (a few hundredths of a second
    // of speech at a time), so that they can play while the rest is made. False when espeak-ng
    // fails or the sink refuses: what it took so far stands.
    bool synthesize(const QString& text, const VoiceSettings& settings, const SampleSink& sink);

    // The phonemes espeak-ng speaks for such a text, in its own mnemonics, as it synthesises
    // it. A character the voice cannot read shows as a switch of language ("(en)") to spell
    // it out. None when espeak-ng fails.
    std::optional<QString> phonemes(const QString& text, const VoiceSettings& settings);

private:
    explicit EspeakSynthesizer(std::unique_ptr<const EspeakFunctions> espeak);
    bool apply(const VoiceSettings& settings);

    std::unique_ptr<const EspeakFunctions> m_espeak;
    int m_sampleRate = 0;
    std::vector<EspeakVoice> m_voices;
    std::vector<EspeakVoice> m_variants;
    std::optional<VoiceSettings> m_applied;
};

} // namespace fareboard
