// SpeechSound: the readings list's recorded words, decoded once and kept.
#include "core/speech/SpeechSound.h"

#include "core/speech/EspeakSynthesizer.h"
#include "core/speech/SpeechText.h"

#include <QFileInfo>

#include <algorithm>

namespace fareboard {

RecordedWords::RecordedWords(SoundDecoder decoder, int sampleRate)
    : m_decoder(std::move(decoder)), m_sampleRate(sampleRate) {}

const std::vector<int16_t>* RecordedWords::samples(const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile() || !m_decoder) {
        m_kept.remove(path);
        return nullptr;
    }
    const qint64 size = file.size();
    const qint64 modified = file.lastModified().toMSecsSinceEpoch();
    auto kept = m_kept.find(path);
    if (kept == m_kept.end() || kept->size != size || kept->modified != modified) {
        if (kept == m_kept.end() && m_kept.size() >= kMaxKept) {
            const auto oldest =
                std::min_element(m_kept.begin(), m_kept.end(),
                                 [](const Kept& a, const Kept& b) { return a.used < b.used; });
            m_kept.erase(oldest);
        }
        kept = m_kept.insert(path, {size, modified, m_decoder(path, m_sampleRate), 0});
    }
    kept->used = ++m_uses;
    return kept->samples ? &*kept->samples : nullptr;
}

void resolveRecordings(SpeechScript& script, RecordedWords& recordings) {
    for (SpeechPart& part : script.parts) {
        if (!part.recording.isEmpty() && !recordings.samples(part.recording)) {
            script.notes.push_back(
                {SpeechNote::Kind::RecordingUnusable, part.recording, espeakKana(part.kana)});
            part.recording.clear();
        }
    }
    script.joinSpeech();
}

std::optional<std::vector<int16_t>> scriptSamples(const SpeechScript& script,
                                                  EspeakSynthesizer& synthesizer,
                                                  RecordedWords& recordings,
                                                  const VoiceSettings& settings) {
    std::vector<int16_t> samples;
    for (const SpeechPart& part : script.parts) {
        if (!part.recording.isEmpty()) {
            if (const std::vector<int16_t>* recorded = recordings.samples(part.recording)) {
                samples.insert(samples.end(), recorded->begin(), recorded->end());
                continue;
            }
        }
        const auto spoken = synthesizer.synthesize(espeakInput(part.kana), settings);
        if (!spoken) {
            return std::nullopt;
        }
        samples.insert(samples.end(), spoken->begin(), spoken->end());
    }
    return samples;
}

} // namespace fareboard
