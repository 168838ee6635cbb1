// SpeechSound: the recorded words of the readings list, at the synthesiser's rate.
#pragma once

#include "core/speech/EspeakSynthesizer.h"
#include "core/speech/SpeechReader.h"
#include "core/speech/VoiceSettings.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace fareboard {

// Decodes a sound file to 16-bit mono samples at a sample rate; none when it cannot.
using SoundDecoder =
    std::function<std::optional<std::vector<int16_t>>(const QString& path, int sampleRate)>;

// The recorded words of the readings list, decoded once at the synthesiser's rate and kept
// while their files stay as they were.
class RecordedWords {
public:
    // Decoded words kept at most; beyond it the oldest are decoded again when next said.
    static constexpr int kMaxKept = 64;

    RecordedWords(SoundDecoder decoder, int sampleRate);

    // The samples of the file; null when it is missing or cannot be played.
    const std::vector<int16_t>* samples(const QString& path);

private:
    struct Kept {
        qint64 size = -1;
        qint64 modified = 0;
        std::optional<std::vector<int16_t>> samples;
        quint64 used = 0;
    };
    SoundDecoder m_decoder;
    int m_sampleRate;
    QHash<QString, Kept> m_kept;
    quint64 m_uses = 0;
};

// Each recording of the script that cannot be played becomes its reading, with a note; then
// the synthesised parts are joined.
void resolveRecordings(SpeechScript& script, RecordedWords& recordings);

// Says a resolved script into the sink: each synthesised part as the synthesiser makes it,
// each recording in its place, so the first words can play while the rest is made. False when
// the synthesiser fails or the sink refuses.
bool sayScript(const SpeechScript& script, EspeakSynthesizer& synthesizer,
               RecordedWords& recordings, const VoiceSettings& settings, const SampleSink& sink);

// A sink that passes on to the given one what comes from the first sample that is not zero:
// espeak-ng begins every sentence with some 50 ms of digital silence, which would only delay
// the first word.
SampleSink fromFirstSound(SampleSink sink);

// The samples of a resolved script, whole (see sayScript). None when the synthesiser fails.
std::optional<std::vector<int16_t>> scriptSamples(const SpeechScript& script,
                                                  EspeakSynthesizer& synthesizer,
                                                  RecordedWords& recordings,
                                                  const VoiceSettings& settings);

} // namespace fareboard
