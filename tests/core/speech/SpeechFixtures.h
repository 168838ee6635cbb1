// The speech fixtures: the real speech's parts, and what this system lacks of them.
#pragma once

#include "core/sound/PcmOutput.h"
#include "media/JapaneseSpeechEngine.h"

#include <QString>

#include <atomic>
#include <cstdint>

namespace fareboard::test {

// The package the real speech lacks on this system ("mecab-ipadic-utf8", "espeak-ng-data",
// "gstreamer1.0-plugins-base" …), or empty when everything is installed. Tests skip only then.
QString missingSpeechPackage();

// The program's setup for a test: the Debian dictionary, the bus words built in this tree, the
// given sink, and the voice settings in a file of the test's own.
JapaneseSpeechSetup testSpeechSetup(const QString& sink, const QString& settingsFile);

// Counts what reaches a speech engine's sink; read from the test's thread.
class SinkWatch {
public:
    PcmOutput::Observer observer();
    void reset();

    int buffers() const { return m_buffers; }
    // The audio that reached the sink, in milliseconds.
    int64_t milliseconds() const { return m_nanoseconds / 1000000; }
    bool ended() const { return m_ended; }

private:
    std::atomic<int> m_buffers = 0;
    std::atomic<int64_t> m_nanoseconds = 0;
    std::atomic<bool> m_ended = false;
};

} // namespace fareboard::test
