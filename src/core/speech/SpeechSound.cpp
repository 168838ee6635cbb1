// SpeechSound: the readings list's recorded words, decoded once and kept.
#include "core/speech/SpeechSound.h"

#include "core/speech/EspeakSynthesizer.h"
#include "core/speech/SpeechText.h"

#include <QFileInfo>

#include <algorithm>

namespace fareboard {

// Turns a SpeechScript into 16-bit samples, mixing recorded words with synthesised speech.
// resolveRecordings comes first: it tries each recording, turns the unplayable ones into readings
// and joins the synthesised parts. sayScript then feeds the parts in order to a sink, and
// scriptSamples collects the same output whole. Both steps share one RecordedWords, so a file
// decoded while resolving is normally not decoded again when said.
RecordedWords::RecordedWords(SoundDecoder decoder, int sampleRate)
    : m_decoder(std::move(decoder)), m_sampleRate(sampleRate) {}

// The pointer leads into m_kept, so use it before the next call, which may replace, evict or move
// entries.
const std::vector<int16_t>* RecordedWords::samples(const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile() || !m_decoder) {
        m_kept.remove(path);
        return nullptr;
    }
    const qint64 size = file.size();
    const qint64 modified = file.lastModified().toMSecsSinceEpoch();
    auto kept = m_kept.find(path);
    // A decode that failed is kept too, as an empty optional, so a broken file is not tried again
    // until its size or time changes.
    if (kept == m_kept.end() || kept->size != size || kept->modified != modified) {
        // Only a new path needs room; a changed file replaces its own entry. The smallest `used`
        // is the word said longest ago.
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
            // The note takes the path before it is cleared below.
            script.notes.push_back(
                {SpeechNote::Kind::RecordingUnusable, part.recording, espeakKana(part.kana)});
            part.recording.clear();
        }
    }
    // Parts that lost their recording may now stand beside synthesised ones, so joining has to
    // come last.
    script.joinSpeech();
}

bool sayScript(const SpeechScript& script, EspeakSynthesizer& synthesizer,
               RecordedWords& recordings, const VoiceSettings& settings, const SampleSink& sink) {
    for (const SpeechPart& part : script.parts) {
        if (!part.recording.isEmpty()) {
            // A recording that became unplayable after resolving falls through to its kana.
            if (const std::vector<int16_t>* recorded = recordings.samples(part.recording)) {
                if (!sink(*recorded)) {
                    return false;
                }
                continue;
            }
        }
        if (!synthesizer.synthesize(espeakInput(part.kana), settings, sink)) {
            return false;
        }
    }
    return true;
}

SampleSink fromFirstSound(SampleSink sink) {
    // The flag lives in the returned sink, so wrap a new one for each announcement. Runs {0, 0, 5}
    // and {0, 3} pass on as {5} and {0, 3}.
    return [sink = std::move(sink), sounding = false](std::span<const int16_t> run) mutable {
        if (!sounding) {
            const auto first =
                std::find_if(run.begin(), run.end(), [](int16_t v) { return v != 0; });
            if (first == run.end()) {
                // True keeps the synthesiser going, though nothing was passed on.
                return true;
            }
            run = run.subspan(size_t(first - run.begin()));
            sounding = true;
        }
        return sink(run);
    };
}

std::optional<std::vector<int16_t>> scriptSamples(const SpeechScript& script,
                                                  EspeakSynthesizer& synthesizer,
                                                  RecordedWords& recordings,
                                                  const VoiceSettings& settings) {
    std::vector<int16_t> samples;
    if (!sayScript(script, synthesizer, recordings, settings, appendingTo(samples))) {
        return std::nullopt;
    }
    return samples;
}

} // namespace fareboard
