// WAVE files of 16-bit mono samples.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace fareboard {

// A RIFF WAVE file of 16-bit mono PCM samples at sampleRate.
QByteArray waveFileBytes(const std::vector<int16_t>& samples, int sampleRate);

} // namespace fareboard
