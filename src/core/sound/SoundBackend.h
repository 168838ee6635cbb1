// SoundBackend: the audio service under mdlSndAPI, and the kind of player a file needs.
#pragma once

#include <QString>

namespace fareboard {

// The kind of player a sound is opened on, as its file name announces it.
enum class SoundDevice {
    WaveAudio, // .wav
    MpegVideo, // .mp3
    Sequencer, // .mid
};

// The audio service under mdlSndAPI: named sounds ("aliases") that are opened from a file,
// stopped, played and closed. A path is passed as it is, blanks, quotes and all.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // Stops and forgets the alias's sound; an alias with nothing open is left as it is.
    virtual void close(const QString& alias) = 0;
    // Opens the file at path under alias for that device, ready to play from the start; false
    // when it cannot be played on it. An alias already open is closed first.
    virtual bool open(const QString& alias, const QString& path, SoundDevice device) = 0;
    // Stops the alias's sound where it is; it stays open.
    virtual void stop(const QString& alias) = 0;
    // Plays the alias's sound from the start. With wait, returns when it has ended (or failed);
    // otherwise at once, the sound going on by itself.
    virtual void play(const QString& alias, bool wait) = 0;
};

} // namespace fareboard
