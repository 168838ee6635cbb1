// GstSoundBackend: the operation sounds on GStreamer.
#pragma once

#include "core/sound/SoundBackend.h"

#include <QByteArray>

#include <functional>
#include <map>
#include <memory>

namespace fareboard {

// Sounds on GStreamer: each open alias is a playbin of its own, so channels play at the same
// time and closing one stops only its own sound. Sounds play into a sink made from a
// description in gst-launch syntax: systemSink() in the program, "fakesink sync=true" in
// tests. MIDI is synthesised by fluiddec with the TimGM6mb soundfont, which opens in a
// fraction of the stock font's time. A closed sound falls silent at once and is freed on a
// thread of the backend's own.
class GstSoundBackend : public SoundBackend {
public:
    // The program's sink: "autoaudiosink", or when it finds no sound device, the silent sink
    // in real time that it would fall back to, so that every open does not search again (and
    // the sound libraries do not print their complaints at every sound).
    static QString systemSink();
    // Null when GStreamer cannot start.
    static std::unique_ptr<GstSoundBackend> create(const QString& sinkDescription);

    ~GstSoundBackend() override;
    GstSoundBackend(const GstSoundBackend&) = delete;
    GstSoundBackend& operator=(const GstSoundBackend&) = delete;

    void close(const QString& alias) override;
    // Prerolls the file: a file that does not decode, or whose content is not of the device's
    // kind (a RIFF wave for WaveAudio, MIDI for Sequencer), fails here.
    bool open(const QString& alias, const QString& path, SoundDevice device) override;
    void stop(const QString& alias) override;
    // A waiting play blocks the calling thread on the pipeline's bus, handling no events, until
    // the end of the stream or an error, or after seconds without progress (a hung sound
    // server must not freeze the board for good).
    void play(const QString& alias, bool wait) override;

    // True while the alias's sound plays and has not ended.
    bool isPlaying(const QString& alias);
    // Called, on one of GStreamer's threads, when the sink of a sound opened afterwards gets its
    // first buffer: for measuring how soon a sound starts.
    void setFirstBufferObserver(std::function<void(const QString& alias)> observer) {
        m_firstBuffer = std::move(observer);
    }

private:
    class Channel;
    class Reaper;

    explicit GstSoundBackend(QByteArray sinkDescription);
    Channel* find(const QString& alias);

    QByteArray m_sinkDescription;
    std::function<void(const QString&)> m_firstBuffer;
    std::unique_ptr<Reaper> m_reaper; // outlives the channels, which end on it
    std::map<QString, std::unique_ptr<Channel>> m_channels;
};

} // namespace fareboard
