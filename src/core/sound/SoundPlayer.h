// SoundPlayer: the operation sounds' four channels, as the panel plays them.
#pragma once

#include <QString>

#include <cstdint>

namespace fareboard {

// The operation sounds (mdlSndAPI): four channels "S1" … "S4", each holding at most one sound;
// a new sound on a channel stops the old one. Every failure is silent.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Plays the file at path on channel. With sync non-zero the call returns when the sound
    // has ended and then sleeps waitMs; otherwise it returns at once. An empty path or a
    // missing file does nothing at all.
    virtual void SndPlay(const QString& path, const QString& channel, int16_t sync,
                         int16_t waitMs) = 0;
    // Closes the four channels, stopping what they play.
    virtual void SndCloseAll() = 0;
};

// A player without any audio: the program runs on it until a backend is there.
class SilentSoundPlayer : public SoundPlayer {
public:
    void SndPlay(const QString&, const QString&, int16_t, int16_t) override {}
    void SndCloseAll() override {}
};

} // namespace fareboard
