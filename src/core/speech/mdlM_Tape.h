// mdlM_Tape: the announcements of the current route, as an announcement machine plays them.
#pragma once

#include "core/broadcast/BroadcastFile.h"
#include "core/speech/Announcements.h"
#include "core/speech/SpeechEngine.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace fareboard {

class SoundPlayer;

// What the announcements read of the sound page of the options at each press.
struct AnnouncementSounds {
    bool always = true; // "常に右記のサウンドを鳴らす": the one sound before "送り"
    bool sync = true;   // the sound ends before the speech starts
    QString alwaysPath; // that one sound
    std::array<QString, 3> byFlag; // the sounds of the flags 1, 2 and 3
};
using AnnouncementOptions = std::function<AnnouncementSounds()>;

// The texts of the announcements, shared with their tests.
namespace TapeTexts {
inline const QString kVoiceDialogTitle = QStringLiteral("音声の調節");
} // namespace TapeTexts

// The announcements of the current route, spoken one by one as an announcement machine plays
// its tape: the broadcast list, a pre-announcement sound before each one, and the speech
// engine created at the panel's load. Sound and speech failures are silent.
class mdlM_Tape : public Announcements {
public:
    mdlM_Tape(SoundPlayer& sound, SpeechEngineFactory engines, AnnouncementOptions options);
    ~mdlM_Tape() override;

    void InitSpeech() override;
    bool TtsAvailable() const override { return m_engine != nullptr; }
    // Takes only a file every line of which is sound: a line without exactly three fields, a
    // number beyond 16 bits or text that is not Shift_JIS leaves the list empty.
    bool LoadBroadcast(const QString& folder, const QString& number) override;
    void ReleaseSpeech() override;

    void TapeNext() override;
    void TapeBack() override;
    void StopSpeech() override;
    void ShowVoiceDialog(QWidget* owner) override;

    int32_t BroadcastIndex() const override { return m_index; }
    int32_t BroadcastCount() const override { return int32_t(m_rows.size()); }
    int16_t GetLinkFlag(int32_t row) const override;
    int16_t GetSoundFlag(int32_t row) const;
    // Speaks one row: stop, speak, and stop once more when the engine says it could not start.
    void SpeakRow(int32_t row);

private:
    const BroadcastRow* rowAt(int32_t row) const;
    // Plays the sound before an announcement and speaks it; any failure ends it silently.
    void announce(const AnnouncementSounds& sounds, const QString* soundPath,
                  const QString& channel);
    const QString* flagSound(const AnnouncementSounds& sounds) const;

    SoundPlayer& m_sound;
    SpeechEngineFactory m_engines;
    AnnouncementOptions m_options;
    std::unique_ptr<SpeechEngine> m_engine;
    std::vector<BroadcastRow> m_rows;
    int32_t m_index = 0;
};

} // namespace fareboard
