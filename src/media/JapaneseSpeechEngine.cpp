// JapaneseSpeechEngine: an announcement read by MeCab, said by espeak-ng and played.
#include "media/JapaneseSpeechEngine.h"

#include "core/sound/GstAudio.h"
#include "core/speech/DeferredSpeechEngine.h"
#include "core/speech/EspeakSynthesizer.h"
#include "core/speech/MecabReader.h"
#include "core/speech/SpeechDictionaries.h"
#include "core/speech/SpeechReader.h"
#include "core/speech/SpeechSound.h"
#include "core/speech/SpeechText.h"
#include "media/VoiceDialog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

namespace fareboard {

namespace {

constexpr int32_t kCouldNotStart = -1;

std::unique_ptr<QSettings> voiceStore(const QString& file) {
    return VoiceSettings::store(file);
}

} // namespace

JapaneseSpeechSetup JapaneseSpeechSetup::program(const QString& sink) {
    JapaneseSpeechSetup setup;
    setup.sink = sink;
    setup.dictionary = systemDictionaryFolder();
    setup.userDictionary = busWordsDictionary(QCoreApplication::applicationDirPath());
    return setup;
}

JapaneseSpeechEngine::JapaneseSpeechEngine(JapaneseSpeechSetup setup,
                                           std::unique_ptr<MecabReader> reader,
                                           std::unique_ptr<EspeakSynthesizer> synthesizer,
                                           std::unique_ptr<PcmOutput> player, const GstAudio& audio)
    : m_setup(std::move(setup)), m_reader(std::move(reader)),
      m_speechReader(std::make_unique<SpeechReader>(*m_reader)),
      m_recordings(std::make_unique<RecordedWords>(audio.decodeSound, synthesizer->sampleRate())),
      m_synthesizer(std::move(synthesizer)), m_player(std::move(player)) {
    m_settings = m_synthesizer->effective(VoiceSettings::load(*voiceStore(m_setup.settingsFile)));
}

// The player goes first: nothing may still be playing what the synthesiser made.
JapaneseSpeechEngine::~JapaneseSpeechEngine() {
    m_player.reset();
}

std::unique_ptr<JapaneseSpeechEngine>
JapaneseSpeechEngine::create(const JapaneseSpeechSetup& setup) {
    auto reader = MecabReader::open(setup.dictionary, setup.userDictionary);
    if (!reader) {
        return nullptr;
    }
    auto synthesizer = EspeakSynthesizer::open(setup.espeakData);
    if (!synthesizer) {
        return nullptr;
    }
    const std::optional<GstAudio> audio = GstAudio::openForThisProgram();
    if (!audio) {
        return nullptr;
    }
    auto player = audio->openPcmOutput(setup.sink, synthesizer->sampleRate());
    if (!player) {
        return nullptr;
    }
    return std::unique_ptr<JapaneseSpeechEngine>(new JapaneseSpeechEngine(
        setup, std::move(reader), std::move(synthesizer), std::move(player), *audio));
}

void JapaneseSpeechEngine::speak(const QString& text) {
    speakWith(text, m_settings);
}

void JapaneseSpeechEngine::speakWith(const QString& text, const VoiceSettings& settings) {
    m_player->stop();
    m_state = 0;
    SpeechScript script = m_speechReader->read(text);
    resolveRecordings(script, *m_recordings);
    const auto samples = scriptSamples(script, *m_synthesizer, *m_recordings, settings);
    if (!samples || !m_player->play(*samples)) {
        m_state = kCouldNotStart;
    }
}

void JapaneseSpeechEngine::stop() {
    m_player->stop();
}

void JapaneseSpeechEngine::adjustmentDialog(QWidget* owner, const QString& title) {
    VoiceDialog dialog(
        title, m_synthesizer->voices(), m_synthesizer->variants(), m_settings,
        [this](const QString& text, const VoiceSettings& settings) { speakWith(text, settings); },
        owner);
    if (dialog.exec() == QDialog::Accepted) {
        setVoiceSettings(dialog.settings());
    }
}

void JapaneseSpeechEngine::setVoiceSettings(const VoiceSettings& settings) {
    m_settings = m_synthesizer->effective(settings);
    m_settings.save(*voiceStore(m_setup.settingsFile));
}

void JapaneseSpeechEngine::setReadings(std::shared_ptr<const ReadingsList> readings) {
    m_speechReader->setReadings(std::move(readings));
}

bool JapaneseSpeechEngine::hasUserDictionary() const {
    return m_reader->hasUserDictionary();
}

void JapaneseSpeechEngine::setSinkObserver(PcmOutput::Observer observer) {
    m_player->setObserver(std::move(observer));
}

SpeechEngineFactory japaneseSpeechFactory(const QString& sinkDescription) {
    return [sinkDescription]() -> std::unique_ptr<SpeechEngine> {
        try {
            return JapaneseSpeechEngine::create(JapaneseSpeechSetup::program(sinkDescription));
        } catch (...) {
            return nullptr;
        }
    };
}

SpeechEngineFactory programSpeechFactory() {
    return deferredSpeechFactory(
        []() -> std::unique_ptr<SpeechEngine> {
            const std::optional<GstAudio> audio = GstAudio::openForThisProgram();
            return audio ? japaneseSpeechFactory(audio->systemSink())() : nullptr;
        },
        [] { return QFileInfo::exists(systemDictionaryFolder() + QStringLiteral("/sys.dic")); });
}

} // namespace fareboard
