// PcmOutput: where the announcements' samples play from memory as they are made.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace fareboard {

// Where the announcements' 16-bit mono samples play from memory. A sound is appended run by
// run as it is made, and its first run plays at once while the rest is still to come.
class PcmOutput {
public:
    // What reaches the sink, told on the player's streaming thread: each buffer's duration in
    // nanoseconds, and the end of a sound played to its end.
    struct Observer {
        std::function<void(int64_t)> buffer;
        std::function<void()> end;
    };

    virtual ~PcmOutput() = default;
    // Plays the samples after those appended since the sound began; the first run after a
    // stop, or after the end of a sound, begins a new sound. False when they could not play.
    virtual bool append(std::span<const int16_t> samples) = 0;
    // The sound has no more samples: it ends once they have played. False when it cannot end.
    virtual bool finish() = 0;
    // Silences at once what plays; what is appended next begins a new sound.
    virtual void stop() = 0;
    // Opens and starts the output's stream now, so that the first sound need not wait for it:
    // silence plays for a fraction of a second, and what played is stopped.
    virtual void warmUp() = 0;
    virtual void setObserver(Observer observer) = 0;
};

} // namespace fareboard
