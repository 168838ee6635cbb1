// PcmPlayer: 16-bit mono samples played from memory through GStreamer.
#pragma once

#include "core/sound/PcmOutput.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace fareboard {

// Plays 16-bit mono samples from memory through GStreamer (appsrc, audioconvert, audioresample
// and a sink given as a description, "autoaudiosink" for the program). Playing returns at
// once; the pipeline stays built for the player's lifetime and starts again for each sound.
class PcmPlayer final : public PcmOutput {
public:
    ~PcmPlayer() override;
    PcmPlayer(const PcmPlayer&) = delete;
    PcmPlayer& operator=(const PcmPlayer&) = delete;

    // None when GStreamer does not start, an element is missing or the sink cannot open.
    static std::unique_ptr<PcmPlayer> open(const QString& sinkDescription, int sampleRate);

    bool play(const std::vector<int16_t>& samples) override;
    void stop() override;
    void setObserver(Observer observer) override;

private:
    struct Pipeline;
    explicit PcmPlayer(std::unique_ptr<Pipeline> pipeline);

    std::unique_ptr<Pipeline> m_pipeline;
};

} // namespace fareboard
