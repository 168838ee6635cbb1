// GstSoundDecoder: recorded words decoded to 16-bit mono samples.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace fareboard {

// The longest recorded word the announcements take, in seconds: a name, not a programme.
inline constexpr int kMaxRecordingSeconds = 30;

// The sound of a WAV or MP3 file as 16-bit mono samples at sampleRate, decoded by GStreamer
// (filesrc, decodebin, audioconvert, audioresample): what the speech plays in place of a word.
// None when the file is missing, is not a sound GStreamer can decode, holds no sound, lasts
// longer than kMaxRecordingSeconds or does not decode within a few seconds.
std::optional<std::vector<int16_t>> decodeSoundFile(const QString& path, int sampleRate);

} // namespace fareboard
