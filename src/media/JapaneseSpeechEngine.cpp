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

// The m_state of an announcement that failed; speakWith sets 0 at the start of each one.
constexpr int32_t kCouldNotStart = -1;
// What the engine says to nobody when told to prepare: the words most announcements begin with.
const QString kWarmUpPhrase = QStringLiteral("次は、停留所前です。");

std::unique_ptr<QSettings> voiceStore(const QString& file) {
    return VoiceSettings::store(file);
}

} // namespace

// Leaves settingsFile and espeakData at the defaults of JapaneseSpeechSetup.
JapaneseSpeechSetup JapaneseSpeechSetup::program(const QString& sink,
                                                 const QString& programFolder) {
    JapaneseSpeechSetup setup;
    setup.sink = sink;
    setup.dictionary = systemDictionaryFolder();
    setup.userDictionary = busWordsDictionary(programFolder);
    setup.programFolder = programFolder;
    return setup;
}

// Members are initialised in the order the header declares them, not the order written here.
// m_reader must come before m_speechReader, which refers to it, and m_recordings before
// m_synthesizer, since it asks the synthesizer parameter for its rate before that is moved away.
JapaneseSpeechEngine::JapaneseSpeechEngine(JapaneseSpeechSetup setup,
                                           std::unique_ptr<MecabReader> reader,
                                           std::unique_ptr<EspeakSynthesizer> synthesizer,
                                           std::unique_ptr<PcmOutput> player, const GstAudio& audio)
    : m_setup(std::move(setup)), m_reader(std::move(reader)),
      m_speechReader(std::make_unique<SpeechReader>(*m_reader)),
      m_recordings(std::make_unique<RecordedWords>(audio.decodeSound, synthesizer->sampleRate())),
      m_synthesizer(std::move(synthesizer)), m_player(std::move(player)) {
    // Stored settings pass through effective, as those given to setVoiceSettings do, so m_settings
    // holds what this synthesiser made of them.
    m_settings = m_synthesizer->effective(VoiceSettings::load(*voiceStore(m_setup.settingsFile)));
}

// The player goes first: nothing may still be playing what the synthesiser made.
JapaneseSpeechEngine::~JapaneseSpeechEngine() {
    m_player.reset();
}

// Null as soon as one part cannot be opened; the parts opened so far are freed on return. The
// synthesiser comes before the player because the player needs its sample rate.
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
    const std::optional<GstAudio> audio = GstAudio::open(setup.programFolder);
    if (!audio) {
        return nullptr;
    }
    // The player gets the samples as the synthesiser makes them, so both must run at one rate;
    // RecordedWords is given the same rate for the decoded files.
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

// The samples play as they are made, from the first that sounds, so the first words are heard
// while the rest of the sentence is still being synthesised.
void JapaneseSpeechEngine::speakWith(const QString& text, const VoiceSettings& settings) {
    // A new announcement cuts off the one before, so the samples of the two never mix in the
    // player.
    m_player->stop();
    m_state = 0;
    SpeechScript script = m_speechReader->read(text);
    resolveRecordings(script, *m_recordings);
    // The result of append goes back through the callback, so sayScript can learn that the player
    // takes no more.
    const bool said = sayScript(script, *m_synthesizer, *m_recordings, settings,
                                fromFirstSound([this](std::span<const int16_t> samples) {
                                    return m_player->append(samples);
                                }));
    // finish is called only when everything was said; a failure of either leaves m_state at -1.
    if (!said || !m_player->finish()) {
        m_state = kCouldNotStart;
    }
}

void JapaneseSpeechEngine::stop() {
    m_player->stop();
}

// A trial in the dialog speaks with the dialog's settings through speakWith and leaves m_settings
// alone. Only accepting stores them, so cancelling needs no undoing. The callback may hold this
// because the dialog ends with the function.
void JapaneseSpeechEngine::adjustmentDialog(QWidget* owner, const QString& title) {
    VoiceDialog dialog(
        title, m_synthesizer->voices(), m_synthesizer->variants(), m_settings,
        [this](const QString& text, const VoiceSettings& settings) { speakWith(text, settings); },
        owner);
    if (dialog.exec() == QDialog::Accepted) {
        setVoiceSettings(dialog.settings());
    }
}

// Takes the same path as speakWith, so reader, recordings and synthesiser have all done their work
// once before the first real announcement. m_state is not touched.
void JapaneseSpeechEngine::prepare() {
    m_player->warmUp();
    SpeechScript script = m_speechReader->read(kWarmUpPhrase);
    resolveRecordings(script, *m_recordings);
    // The samples are thrown away; returning true lets the synthesis run to the end of the phrase.
    sayScript(script, *m_synthesizer, *m_recordings, m_settings,
              [](std::span<const int16_t>) { return true; });
}

void JapaneseSpeechEngine::setVoiceSettings(const VoiceSettings& settings) {
    // What is saved is the effective settings, not the ones asked for, so the file agrees with
    // what is heard.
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

// The strings are captured by value, since the factory may run long after the caller's are gone.
SpeechEngineFactory japaneseSpeechFactory(const QString& sinkDescription,
                                          const QString& programFolder) {
    return [sinkDescription, programFolder]() -> std::unique_ptr<SpeechEngine> {
        try {
            return JapaneseSpeechEngine::create(
                JapaneseSpeechSetup::program(sinkDescription, programFolder));
        } catch (...) {
            // An exception while opening becomes null, the same answer as a part that cannot be
            // opened.
            return nullptr;
        }
    };
}

SpeechEngineFactory programSpeechFactory() {
    // Read here, on the GUI thread: the engine may be made on a thread of its own.
    const QString folder = QCoreApplication::applicationDirPath();
    // The second function only looks for the dictionary's file, without loading it or starting
    // GStreamer.
    return deferredSpeechFactory(
        [folder]() -> std::unique_ptr<SpeechEngine> {
            // Opened here just to ask for the sink, which means trying the sound device, so it
            // waits until the engine is made. JapaneseSpeechEngine::create opens its own GstAudio
            // from the same folder.
            const std::optional<GstAudio> audio = GstAudio::open(folder);
            return audio ? japaneseSpeechFactory(audio->systemSink(), folder)() : nullptr;
        },
        [] { return QFileInfo::exists(systemDictionaryFolder() + QStringLiteral("/sys.dic")); });
}

} // namespace fareboard
