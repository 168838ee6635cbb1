// PcmPlayer: 16-bit mono samples played from memory through GStreamer.
#pragma once

#include "core/sound/PcmOutput.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <span>

namespace fareboard {

// Plays 16-bit mono samples from memory through GStreamer (appsrc, audioconvert, audioresample
// and a sink given as a description, "autoaudiosink" for the program). Appending returns at
// once. The pipeline stays built, and its sink's stream on the sound server open, for the
// player's lifetime: a sound or a stop flushes it rather than taking it down, so a sound is
// heard as soon as its first samples reach the server.
class PcmPlayer final : public PcmOutput {
public:
    ~PcmPlayer() override;
    PcmPlayer(const PcmPlayer&) = delete;
    PcmPlayer& operator=(const PcmPlayer&) = delete;

    // None when GStreamer does not start, an element is missing or the sink cannot open.
    static std::unique_ptr<PcmPlayer> open(const QString& sinkDescription, int sampleRate);

    bool append(std::span<const int16_t> samples) override;
    bool finish() override;
    void warmUp() override;
    void stop() override;
    void setObserver(Observer observer) override;

private:
    struct Pipeline;
    explicit PcmPlayer(std::unique_ptr<Pipeline> pipeline);

    std::unique_ptr<Pipeline> m_pipeline;
};

} // namespace fareboard
