// The writing of 16-bit mono samples as a RIFF WAVE file.
#include "core/sound/WaveFile.h"

#include <QtEndian>

namespace fareboard {

namespace {

void add32(QByteArray& bytes, quint32 value) {
    const quint32 little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
}

void add16(QByteArray& bytes, quint16 value) {
    const quint16 little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
}

} // namespace

QByteArray waveFileBytes(const std::vector<int16_t>& samples, int sampleRate) {
    constexpr quint16 kChannels = 1;
    constexpr quint16 kBytesPerSample = 2;
    constexpr quint32 kFormatSize = 16;
    constexpr quint16 kPcm = 1;
    const auto dataSize = quint32(samples.size() * kBytesPerSample);
    QByteArray bytes;
    // The header takes 44 bytes: 12 for RIFF, its size and WAVE, 24 for the format chunk, and 8
    // for the data chunk's name and size.
    bytes.reserve(qsizetype{44} + qsizetype{dataSize});
    bytes.append("RIFF", 4);
    // This size leaves out the 8 bytes up to its own end, hence 36 and not 44. With 100 samples
    // the data is 200 bytes, the field says 236 and the file has 244.
    add32(bytes, 36 + dataSize);
    bytes.append("WAVEfmt ", 8);
    add32(bytes, kFormatSize);
    add16(bytes, kPcm);
    add16(bytes, kChannels);
    add32(bytes, quint32(sampleRate));
    // Bytes per second: 22050 samples of one channel and two bytes make 44100.
    add32(bytes, quint32(sampleRate) * kChannels * kBytesPerSample);
    add16(bytes, kChannels * kBytesPerSample);
    add16(bytes, 8 * kBytesPerSample);
    bytes.append("data", 4);
    add32(bytes, dataSize);
    for (const int16_t sample : samples) {
        // The cast keeps the bits of a negative sample, so -2 is stored as FE FF.
        add16(bytes, quint16(sample));
    }
    return bytes;
}

} // namespace fareboard
