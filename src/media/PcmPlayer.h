#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace fareboard {

// Plays 16-bit mono samples from memory through GStreamer (appsrc, audioconvert, audioresample
// and a sink given as a description, "autoaudiosink" for the program). Playing returns at
// once; the pipeline stays built for the player's lifetime and starts again for each sound.
class PcmPlayer {
public:
    // What reaches the sink, told on GStreamer's streaming thread: each buffer's duration in
    // nanoseconds, and the end of a sound played to its end.
    struct Observer {
        std::function<void(int64_t)> buffer;
        std::function<void()> end;
    };

    ~PcmPlayer();
    PcmPlayer(const PcmPlayer&) = delete;
    PcmPlayer& operator=(const PcmPlayer&) = delete;

    // None when GStreamer does not start, an element is missing or the sink cannot open.
    static std::unique_ptr<PcmPlayer> open(const QString& sinkDescription, int sampleRate);

    // Stops what plays and starts the samples; false when they could not start.
    bool play(const std::vector<int16_t>& samples);
    // Silences at once what plays.
    void stop();
    void setObserver(Observer observer);

private:
    struct Pipeline;
    explicit PcmPlayer(std::unique_ptr<Pipeline> pipeline);

    std::unique_ptr<Pipeline> m_pipeline;
};

} // namespace fareboard
