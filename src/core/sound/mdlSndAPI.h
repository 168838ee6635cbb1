// mdlSndAPI: the operation sounds on a sound backend.
#pragma once

#include "core/sound/SoundBackend.h"
#include "core/sound/SoundPlayer.h"

#include <optional>

namespace fareboard {

class Sleeper;

// The operation sounds on a sound backend. Channel "S1" of model 517 is the backend's alias
// "517S1"; a channel keeps its sound open after playing, until its next play or SndCloseAll.
class mdlSndAPI : public SoundPlayer {
public:
    mdlSndAPI(SoundBackend& backend, Sleeper& sleeper, QString modelNumber);

    void SndPlay(const QString& path, const QString& channel, int16_t sync,
                 int16_t waitMs) override;
    void SndCloseAll() override;

    // The device a path plays on, from its last three characters in any letter case ("WAV",
    // "MP3", "MID"); none for anything else, ".midi" and ".wave" among them.
    static std::optional<SoundDevice> deviceFor(const QString& path);

private:
    SoundBackend& m_backend;
    Sleeper& m_sleeper;
    QString m_modelNumber;
};

} // namespace fareboard
