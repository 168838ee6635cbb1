// mdlSndAPI: the operation sounds' channels opened, played, stopped and closed on the backend.
#include "core/sound/mdlSndAPI.h"

#include "core/platform/ApiLib.h"
#include "core/platform/Sleeper.h"

#include <array>

namespace fareboard {

mdlSndAPI::mdlSndAPI(SoundBackend& backend, Sleeper& sleeper, QString modelNumber)
    : m_backend(backend), m_sleeper(sleeper), m_modelNumber(std::move(modelNumber)) {}

std::optional<SoundDevice> mdlSndAPI::deviceFor(const QString& path) {
    const QString ending = path.right(3).toUpper().trimmed();
    if (ending == QLatin1String("WAV")) {
        return SoundDevice::WaveAudio;
    }
    if (ending == QLatin1String("MP3")) {
        return SoundDevice::MpegVideo;
    }
    if (ending == QLatin1String("MID")) {
        return SoundDevice::Sequencer;
    }
    return std::nullopt;
}

// The order matters to what the user hears: a missing file leaves the channel's sound going,
// while a file of an unknown kind, or one that fails to open, has already silenced it.
// The companion library's call, its values in its order.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void mdlSndAPI::SndPlay(const QString& path, const QString& channel, int16_t sync, int16_t waitMs) {
    if (path.isEmpty() || !ApiLib::FileExists(path)) {
        return;
    }
    const QString alias = m_modelNumber + channel;
    m_backend.close(alias);
    const std::optional<SoundDevice> device = deviceFor(path);
    if (!device || !m_backend.open(alias, path, *device)) {
        return;
    }
    if (sync != 0) {
        m_backend.play(alias, true);
        m_sleeper.sleep(waitMs);
    } else {
        m_backend.stop(alias);
        m_backend.play(alias, false);
        m_sleeper.sleep(0);
    }
}

void mdlSndAPI::SndCloseAll() {
    static constexpr std::array kChannels{"S1", "S2", "S3", "S4"};
    for (const char* channel : kChannels) {
        m_backend.close(m_modelNumber + QLatin1String(channel));
    }
}

} // namespace fareboard
