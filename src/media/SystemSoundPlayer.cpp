#include "media/SystemSoundPlayer.h"

#include "media/GstSoundBackend.h"
#include "media/mdlSndAPI.h"

namespace fareboard {

SystemSoundPlayer::SystemSoundPlayer(Sleeper& sleeper, const QString& modelNumber)
    : m_backend(GstSoundBackend::create(GstSoundBackend::systemSink())) {
    if (m_backend) {
        m_player = std::make_unique<mdlSndAPI>(*m_backend, sleeper, modelNumber);
    } else {
        m_player = std::make_unique<SilentSoundPlayer>();
    }
}

// The player, declared after the backend it plays on, goes first.
SystemSoundPlayer::~SystemSoundPlayer() = default;

void SystemSoundPlayer::SndPlay(const QString& path, const QString& channel, int16_t sync,
                                int16_t waitMs) {
    m_player->SndPlay(path, channel, sync, waitMs);
}

void SystemSoundPlayer::SndCloseAll() {
    m_player->SndCloseAll();
}

} // namespace fareboard
