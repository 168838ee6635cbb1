#pragma once

#include "media/SoundPlayer.h"

#include <memory>

namespace fareboard {

class GstSoundBackend;
class Sleeper;

// The program's operation sounds: mdlSndAPI on GStreamer, playing to the system's sound
// device; silent when GStreamer cannot start, so the program never ends for lack of sound.
class SystemSoundPlayer : public SoundPlayer {
public:
    SystemSoundPlayer(Sleeper& sleeper, const QString& modelNumber);
    ~SystemSoundPlayer() override;
    SystemSoundPlayer(const SystemSoundPlayer&) = delete;
    SystemSoundPlayer& operator=(const SystemSoundPlayer&) = delete;

    void SndPlay(const QString& path, const QString& channel, int16_t sync,
                 int16_t waitMs) override;
    void SndCloseAll() override;

    bool isSilent() const { return !m_backend; }

private:
    std::unique_ptr<GstSoundBackend> m_backend;
    std::unique_ptr<SoundPlayer> m_player;
};

} // namespace fareboard
