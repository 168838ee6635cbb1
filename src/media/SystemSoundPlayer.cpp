// SystemSoundPlayer: mdlSndAPI on the GStreamer module, opened with the first sound.
#include "media/SystemSoundPlayer.h"

#include "core/platform/ApiLib.h"
#include "core/sound/GstAudio.h"
#include "core/sound/mdlSndAPI.h"

namespace fareboard {

SystemSoundPlayer::SystemSoundPlayer(Sleeper& sleeper, const QString& modelNumber)
    : m_sleeper(sleeper), m_modelNumber(modelNumber) {}

// The player, declared after the backend it plays on, goes first.
SystemSoundPlayer::~SystemSoundPlayer() = default;

SoundPlayer& SystemSoundPlayer::player() {
    if (!m_player) {
        // GStreamer opens with the first sound, not with the program.
        if (const std::optional<GstAudio> audio = GstAudio::openForThisProgram()) {
            m_backend = audio->createSoundBackend(audio->systemSink());
        }
        if (m_backend) {
            m_player = std::make_unique<mdlSndAPI>(*m_backend, m_sleeper, m_modelNumber);
        } else {
            m_player = std::make_unique<SilentSoundPlayer>();
        }
    }
    return *m_player;
}

bool SystemSoundPlayer::isSilent() {
    player();
    return !m_backend;
}

void SystemSoundPlayer::SndPlay(const QString& path, const QString& channel, int16_t sync,
                                int16_t waitMs) {
    // A control without a sound file plays nothing, and need not start GStreamer for it.
    if (!m_player && (path.isEmpty() || !ApiLib::FileExists(path))) {
        return;
    }
    player().SndPlay(path, channel, sync, waitMs);
}

// Before the first sound nothing is open, and GStreamer need not start to close it.
void SystemSoundPlayer::SndCloseAll() {
    if (m_player) {
        m_player->SndCloseAll();
    }
}

} // namespace fareboard
