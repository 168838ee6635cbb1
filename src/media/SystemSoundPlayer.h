// SystemSoundPlayer: the program's operation sounds on the system's sound device.
#pragma once

#include "core/sound/SoundPlayer.h"

#include <QString>

#include <memory>

namespace fareboard {

class SoundBackend;
class Sleeper;

// The program's operation sounds: mdlSndAPI on GStreamer, playing to the system's sound
// device; silent when GStreamer cannot start, so the program never ends for lack of sound.
// GStreamer starts with the first sound, not with the program: starting it loads its plug-ins
// and probes the sound device, which would hold up the board's first paint and take memory a
// session without sound never needs.
class SystemSoundPlayer : public SoundPlayer {
public:
    SystemSoundPlayer(Sleeper& sleeper, const QString& modelNumber);
    ~SystemSoundPlayer() override;
    SystemSoundPlayer(const SystemSoundPlayer&) = delete;
    SystemSoundPlayer& operator=(const SystemSoundPlayer&) = delete;

    void SndPlay(const QString& path, const QString& channel, int16_t sync,
                 int16_t waitMs) override;
    void SndCloseAll() override;

    // Whether the sounds go nowhere because GStreamer cannot start; asking starts it.
    bool isSilent();

private:
    SoundPlayer& player();

    Sleeper& m_sleeper;
    QString m_modelNumber;
    std::unique_ptr<SoundBackend> m_backend;
    std::unique_ptr<SoundPlayer> m_player;
};

} // namespace fareboard
