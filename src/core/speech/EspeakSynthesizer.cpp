// EspeakSynthesizer: kana synthesised to memory by espeak-ng's Japanese voice.
#include "core/speech/EspeakSynthesizer.h"

#include "core/speech/EspeakFunctions.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace fareboard {

namespace {

// What one synthesis hands its samples to; espeak-ng hands it back with every chunk.
struct Collector {
    const SampleSink* sink = nullptr;
    size_t made = 0;
    size_t maxSamples = 0;
    bool failed = false; // beyond the bound, out of memory, or the sink refused
};

static_assert(sizeof(short) == sizeof(int16_t));

int collect(short* wav, int count, espeak_EVENT* events) {
    auto* collector = events ? static_cast<Collector*>(events->user_data) : nullptr;
    if (!collector) {
        return 1; // not ours: abort
    }
    if (wav && count > 0) {
        if (collector->made + size_t(count) > collector->maxSamples) {
            collector->failed = true;
            return 1;
        }
        collector->made += size_t(count);
        // No exception may cross espeak-ng's C frames: out of memory ends the synthesis.
        try {
            if (!(*collector->sink)(std::span<const int16_t>(wav, size_t(count)))) {
                collector->failed = true;
                return 1;
            }
        } catch (const std::bad_alloc&) {
            collector->failed = true;
            return 1;
        }
    }
    return 0;
}

std::vector<EspeakVoice> listVoices(const EspeakFunctions& espeak, const char* language) {
    espeak_VOICE filter{};
    filter.languages = language;
    std::vector<EspeakVoice> found;
    const espeak_VOICE** voices = espeak.listVoices(&filter);
    for (int i = 0; voices && voices[i]; ++i) {
        const QString identifier = QString::fromUtf8(voices[i]->identifier);
        if (identifier.startsWith(u"mb/")) {
            continue;
        }
        const QString name = QString::fromUtf8(voices[i]->name);
        // A variant is selected by its file name, a voice by its name.
        const QString file = identifier.section(u'/', -1);
        found.push_back({name, qstrcmp(language, "variant") == 0 ? file : name});
    }
    return found;
}

bool hasVoice(const std::vector<EspeakVoice>& list, const QString& file) {
    return std::any_of(list.begin(), list.end(),
                       [&file](const EspeakVoice& v) { return v.file == file; });
}

} // namespace

EspeakSynthesizer::EspeakSynthesizer(std::unique_ptr<const EspeakFunctions> espeak)
    : m_espeak(std::move(espeak)) {}

std::unique_ptr<EspeakSynthesizer> EspeakSynthesizer::open(const QString& dataFolder) {
    // espeak-ng goes back to its own folder when the one given does not exist: a folder that
    // is given must hold the data itself.
    QByteArray path;
    if (!dataFolder.isEmpty()) {
        if (!QFileInfo(QDir(dataFolder).filePath(QStringLiteral("phontab"))).isFile()) {
            return nullptr;
        }
        path = QFile::encodeName(dataFolder);
    }
    std::unique_ptr<const EspeakFunctions> espeak = EspeakFunctions::open();
    if (!espeak) {
        return nullptr;
    }
    espeak->initializePath(path.isEmpty() ? nullptr : path.constData());
    espeak_ng_ERROR_CONTEXT context = nullptr;
    if (espeak->initialize(&context) != ENS_OK) {
        espeak->clearErrorContext(&context);
        return nullptr;
    }
    std::unique_ptr<EspeakSynthesizer> synthesizer(new EspeakSynthesizer(std::move(espeak)));
    const EspeakFunctions& f = *synthesizer->m_espeak;
    if (f.initializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK) {
        return nullptr;
    }
    f.setSynthCallback(collect);
    synthesizer->m_sampleRate = f.getSampleRate();
    synthesizer->m_voices = listVoices(f, "ja");
    synthesizer->m_variants = listVoices(f, "variant");
    if (synthesizer->m_sampleRate <= 0 || synthesizer->m_voices.empty() ||
        !synthesizer->apply(VoiceSettings{})) {
        return nullptr;
    }
    return synthesizer;
}

// espeak-ng 1.51's Terminate waits for its command thread to acknowledge a stop whenever it
// believes a command is running, and from a first Terminate on it always believes so: the
// second synthesiser of a process would hang at its end. One command through that thread,
// in the asynchronous mode, clears the belief first; it changes nothing once fixed.
EspeakSynthesizer::~EspeakSynthesizer() {
    m_espeak->initializeOutput(espeak_ng_OUTPUT_MODE(0), 0, nullptr);
    m_espeak->setParameter(espeakRATE, VoiceSettings::kDefaultRate, 0);
    m_espeak->synchronize();
    m_espeak->terminate();
}

VoiceSettings EspeakSynthesizer::effective(const VoiceSettings& settings) const {
    VoiceSettings applied = settings;
    if (!hasVoice(m_voices, applied.voice)) {
        applied.voice = m_voices.front().file;
    }
    if (!applied.variant.isEmpty() && !hasVoice(m_variants, applied.variant)) {
        applied.variant.clear();
    }
    applied.rate = std::clamp(applied.rate, VoiceSettings::kMinRate, VoiceSettings::kMaxRate);
    applied.pitch = std::clamp(applied.pitch, VoiceSettings::kMinPitch, VoiceSettings::kMaxPitch);
    applied.volume =
        std::clamp(applied.volume, VoiceSettings::kMinVolume, VoiceSettings::kMaxVolume);
    return applied;
}

// Loading a voice costs more than a synthesis: only a change is applied.
bool EspeakSynthesizer::apply(const VoiceSettings& settings) {
    const VoiceSettings wanted = effective(settings);
    if (m_applied == wanted) {
        return true;
    }
    m_applied.reset();
    QString name = wanted.voice;
    if (!wanted.variant.isEmpty()) {
        name += u'+' + wanted.variant;
    }
    if (m_espeak->setVoiceByName(name.toUtf8().constData()) != EE_OK ||
        m_espeak->setParameter(espeakRATE, wanted.rate, 0) != EE_OK ||
        m_espeak->setParameter(espeakPITCH, wanted.pitch, 0) != EE_OK ||
        m_espeak->setParameter(espeakVOLUME, wanted.volume, 0) != EE_OK) {
        return false;
    }
    m_applied = wanted;
    return true;
}

std::optional<std::vector<int16_t>> EspeakSynthesizer::synthesize(const QString& text,
                                                                  const VoiceSettings& settings) {
    std::vector<int16_t> samples;
    if (!synthesize(text, settings, appendingTo(samples))) {
        return std::nullopt;
    }
    return samples;
}

bool EspeakSynthesizer::synthesize(const QString& text, const VoiceSettings& settings,
                                   const SampleSink& sink) {
    if (!apply(settings)) {
        return false;
    }
    const QByteArray bytes = text.toUtf8();
    if (bytes.isEmpty()) {
        return true;
    }
    Collector collector;
    collector.sink = &sink;
    collector.maxSamples = size_t(m_sampleRate) * kMaxSeconds;
    const espeak_ERROR result =
        m_espeak->synth(bytes.constData(), size_t(bytes.size()) + 1, 0, POS_CHARACTER, 0,
                        espeakCHARS_UTF8 | espeakPHONEMES, nullptr, &collector);
    return result == EE_OK && !collector.failed;
}

std::optional<QString> EspeakSynthesizer::phonemes(const QString& text,
                                                   const VoiceSettings& settings) {
    char* trace = nullptr;
    size_t traceSize = 0;
    FILE* stream = open_memstream(&trace, &traceSize);
    if (!stream) {
        return std::nullopt;
    }
    m_espeak->setPhonemeTrace(espeakPHONEMES_SHOW, stream);
    const bool spoken = synthesize(text, settings).has_value();
    m_espeak->setPhonemeTrace(0, nullptr);
    std::fclose(stream);
    const QString phonemes = QString::fromUtf8(trace, qsizetype(traceSize));
    std::free(trace);
    if (!spoken) {
        return std::nullopt;
    }
    return phonemes.trimmed();
}

} // namespace fareboard
