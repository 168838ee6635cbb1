// PcmOutput: where the announcements' samples play from memory.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace fareboard {

// Where the announcements' 16-bit mono samples play from memory. Playing returns at once.
class PcmOutput {
public:
    // What reaches the sink, told on the player's streaming thread: each buffer's duration in
    // nanoseconds, and the end of a sound played to its end.
    struct Observer {
        std::function<void(int64_t)> buffer;
        std::function<void()> end;
    };

    virtual ~PcmOutput() = default;
    // Stops what plays and starts the samples; false when they could not start.
    virtual bool play(const std::vector<int16_t>& samples) = 0;
    // Silences at once what plays.
    virtual void stop() = 0;
    virtual void setObserver(Observer observer) = 0;
};

} // namespace fareboard
