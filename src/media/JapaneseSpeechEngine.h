// JapaneseSpeechEngine: the announcements' speech engine for Japanese, and its dialog.
#pragma once

#include "core/sound/PcmOutput.h"
#include "core/speech/SpeechEngine.h"
#include "core/speech/VoiceSettings.h"

#include <QString>

#include <memory>

namespace fareboard {

class EspeakSynthesizer;
class MecabReader;
class RecordedWords;
class SpeechReader;
struct GstAudio;

// What the Japanese speech engine is built from.
struct JapaneseSpeechSetup {
    QString sink = QStringLiteral("autoaudiosink"); // a GStreamer sink description
    QString dictionary;     // MeCab's system dictionary folder (ipadic in UTF-8)
    QString userDictionary; // the bus words; empty or unloadable: ipadic alone
    QString espeakData;     // espeak-ng's data folder; empty: the library's own
    QString settingsFile;   // where the voice settings live; empty: the user's configuration
    QString programFolder;  // where the GStreamer module is looked for

    // The program's: the Debian dictionary, the bus words and the GStreamer module found for
    // the executable in programFolder.
    static JapaneseSpeechSetup program(const QString& sink, const QString& programFolder);
};

// Speaks ordinary Japanese: the text is normalised (NFKC), read into katakana by MeCab's
// pronunciations, synthesised to memory by espeak-ng's Japanese voice and played through
// GStreamer. The samples play as they are made; speak returns once they are all made (a few
// milliseconds a sentence), without waiting for them to play. The voice settings are the engine's
// own, kept in the user's configuration, not in the program's settings file.
class JapaneseSpeechEngine : public SpeechEngine {
public:
    // None when MeCab's dictionary, espeak-ng's data or GStreamer cannot start.
    static std::unique_ptr<JapaneseSpeechEngine> create(const JapaneseSpeechSetup& setup);
    ~JapaneseSpeechEngine() override;
    JapaneseSpeechEngine(const JapaneseSpeechEngine&) = delete;
    JapaneseSpeechEngine& operator=(const JapaneseSpeechEngine&) = delete;

    void speak(const QString& text) override;
    void stop() override;
    int32_t state() const override { return m_state; }
    void adjustmentDialog(QWidget* owner, const QString& title) override;
    void setReadings(std::shared_ptr<const ReadingsList> readings) override;
    // Starts the output's stream, and reads and synthesises a short phrase for nothing, so
    // that the first announcement finds the stream running and the dictionaries' pages and the
    // voice's data in memory.
    void prepare() override;

    // Speaks with settings that are not kept (the dialog's test button).
    void speakWith(const QString& text, const VoiceSettings& settings);
    const VoiceSettings& voiceSettings() const { return m_settings; }
    // Takes the settings (brought within what espeak-ng offers) and keeps them.
    void setVoiceSettings(const VoiceSettings& settings);
    bool hasUserDictionary() const;
    // What reaches the sink (see PcmOutput::Observer).
    void setSinkObserver(PcmOutput::Observer observer);

private:
    JapaneseSpeechEngine(JapaneseSpeechSetup setup, std::unique_ptr<MecabReader> reader,
                         std::unique_ptr<EspeakSynthesizer> synthesizer,
                         std::unique_ptr<PcmOutput> player, const GstAudio& audio);

    JapaneseSpeechSetup m_setup;
    std::unique_ptr<MecabReader> m_reader;
    std::unique_ptr<SpeechReader> m_speechReader;
    std::unique_ptr<RecordedWords> m_recordings;
    std::unique_ptr<EspeakSynthesizer> m_synthesizer;
    std::unique_ptr<PcmOutput> m_player;
    VoiceSettings m_settings;
    int32_t m_state = 0;
};

// The engine the program in programFolder speaks with; none when it cannot start. The factory
// neither shows a message nor lets an exception out, and may be called on any thread.
SpeechEngineFactory japaneseSpeechFactory(const QString& sinkDescription,
                                          const QString& programFolder);

// The program's announcements' engine: the Japanese engine, made at the first announcement, or
// in the background once a route's announcements are loaded, and playing where the operation
// sounds play; unavailable from the start when MeCab's dictionary is not installed.
SpeechEngineFactory programSpeechFactory();

} // namespace fareboard
