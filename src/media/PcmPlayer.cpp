// PcmPlayer: samples from memory played through a GStreamer pipeline.
#include "media/PcmPlayer.h"

#include <QSysInfo>

#include <gst/gst.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace fareboard {

namespace {

// Sounds go to the sink in buffers of a twentieth of a second, each with its own time, so
// stopping drops what is queued rather than one long buffer being played out.
constexpr int kBuffersPerSecond = 20;
// What follows a sound's last samples down the pipeline. Not the end of the stream: the
// source could take no more samples after that without being started again.
constexpr char kEndOfSound[] = "fareboard-end-of-sound";
// The shortest sound a sink is given, in parts of a second (see shortestSound).
constexpr int kShortestSoundsPerSecond = 4;
// How long the sink may take to open its stream and play the silence that warms it up; one
// that takes longer is left to start with the first sound.
constexpr std::chrono::seconds kWarmUpWait{1};

const char* sampleFormat() {
    return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "S16LE" : "S16BE";
}

} // namespace

struct PcmPlayer::Pipeline {
    GstElement* pipeline = nullptr;
    GstElement* source = nullptr;
    GstPad* observed = nullptr;
    gulong probe = 0;
    int sampleRate = 0;
    bool sounding = false;   // a sound has begun and takes further samples
    bool warmedUp = false;   // the sink's stream was opened and started by warmUp
    bool flushed = true;     // nothing was pushed since the last flush
    guint64 pushed = 0;      // the sound's samples pushed so far
    std::mutex observerLock; // guards the observer and the warming
    Observer observer;
    bool warming = false; // the warm-up's silence is on its way, told to no observer
    std::condition_variable warmed;

    ~Pipeline() {
        if (pipeline) {
            gst_element_set_state(pipeline, GST_STATE_NULL);
        }
        if (observed) {
            if (probe) {
                gst_pad_remove_probe(observed, probe);
            }
            gst_object_unref(observed);
        }
        if (source) {
            gst_object_unref(source);
        }
        if (pipeline) {
            gst_object_unref(pipeline);
        }
    }

    // Drops what the pipeline has told its bus since the last sound; nothing waits on it.
    void drainBus() const {
        GstBus* bus = gst_element_get_bus(pipeline);
        while (GstMessage* message = gst_bus_pop(bus)) {
            gst_message_unref(message);
        }
        gst_object_unref(bus);
    }

    // Drops what is queued and playing, down to the sound server's own buffer, and the end of
    // the last sound: the sink keeps its stream, paused until the next sound reaches it.
    void flush() {
        if (flushed) {
            return;
        }
        gst_element_send_event(source, gst_event_new_flush_start());
        gst_element_send_event(source, gst_event_new_flush_stop(TRUE));
        flushed = true;
        drainBus();
    }

    // A new sound from its first sample.
    bool begin() {
        flush();
        if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
            close();
            return false;
        }
        sounding = true;
        pushed = 0;
        return true;
    }

    // Back to the sink's device opened and no stream: the state a failure leaves.
    void close() {
        gst_element_set_state(pipeline, GST_STATE_READY);
        drainBus();
        flushed = true;
        sounding = false;
    }

    // The samples in buffers of their own, timed from `first`, the count of samples of the
    // sound before them.
    bool push(std::span<const int16_t> samples, guint64 first, guint flags = 0) {
        const auto rate = guint64(sampleRate);
        const size_t chunk = std::max<size_t>(1, size_t(rate) / kBuffersPerSecond);
        for (size_t offset = 0; offset < samples.size(); offset += chunk) {
            const size_t count = std::min(chunk, samples.size() - offset);
            GstBuffer* buffer = gst_buffer_new_allocate(nullptr, count * sizeof(int16_t), nullptr);
            gst_buffer_fill(buffer, 0, samples.data() + offset, count * sizeof(int16_t));
            const GstClockTime start = gst_util_uint64_scale(first + offset, GST_SECOND, rate);
            GST_BUFFER_PTS(buffer) = start;
            GST_BUFFER_DURATION(buffer) =
                gst_util_uint64_scale(first + offset + count, GST_SECOND, rate) - start;
            GST_BUFFER_FLAG_SET(buffer, flags);
            GstFlowReturn flow = GST_FLOW_OK;
            g_signal_emit_by_name(source, "push-buffer", buffer, &flow);
            gst_buffer_unref(buffer);
            flushed = false;
            if (flow != GST_FLOW_OK) {
                return false;
            }
        }
        return true;
    }

    // Opening the sound server's stream takes the sink a round trip or more, and its first
    // start sets how the pipeline's clock meets the stream: neither need wait for the first
    // sound. Silence played to its end opens the stream and starts it now; a flush then
    // pauses it as a stop does, so the first sound starts as every later one.
    void warmUp() {
        warmedUp = true;
        {
            const std::lock_guard lock(observerLock);
            warming = true;
        }
        if (!begin() || !pushSilence(shortestSound())) {
            close();
        } else {
            sounding = false;
            sendEndOfSound();
            std::unique_lock lock(observerLock);
            warmed.wait_for(lock, kWarmUpWait, [this] { return !warming; });
        }
        {
            const std::lock_guard lock(observerLock);
            warming = false;
        }
        flush();
    }

    // A sink may wait for a stretch of samples before it starts its stream (PulseAudio's, for
    // its whole buffer): a shorter sound is followed by silence up to it, or it would not be
    // heard until the next.
    guint64 shortestSound() const { return guint64(sampleRate) / kShortestSoundsPerSecond; }

    // Silence marked as such, after the samples pushed: it plays, but is told to no observer.
    bool pushSilence(guint64 count) {
        const std::vector<int16_t> silence(count);
        return push(silence, pushed, GST_BUFFER_FLAG_GAP);
    }

    bool sendEndOfSound() const {
        return gst_element_send_event(
                   source, gst_event_new_custom(GST_EVENT_CUSTOM_DOWNSTREAM,
                                                gst_structure_new_empty(kEndOfSound))) != FALSE;
    }

    // Runs on GStreamer's streaming thread, inside its C frames: nothing may be thrown out.
    static GstPadProbeReturn observe(GstPad*, GstPadProbeInfo* info, gpointer data) noexcept {
        try {
            static_cast<Pipeline*>(data)->tell(info);
        } catch (...) {
        }
        return GST_PAD_PROBE_OK;
    }

    void tell(GstPadProbeInfo* info) {
        const std::lock_guard lock(observerLock);
        if (warming) {
            if ((GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) &&
                gst_event_has_name(GST_PAD_PROBE_INFO_EVENT(info), kEndOfSound)) {
                warming = false;
                warmed.notify_all();
            }
            return;
        }
        if ((GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_BUFFER) && observer.buffer) {
            const GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
            if (GST_BUFFER_FLAG_IS_SET(buffer, GST_BUFFER_FLAG_GAP)) {
                return;
            }
            const GstClockTime duration = GST_BUFFER_DURATION(buffer);
            observer.buffer(GST_CLOCK_TIME_IS_VALID(duration) ? int64_t(duration) : 0);
        } else if ((GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) &&
                   gst_event_has_name(GST_PAD_PROBE_INFO_EVENT(info), kEndOfSound) &&
                   observer.end) {
            observer.end();
        }
    }
};

PcmPlayer::PcmPlayer(std::unique_ptr<Pipeline> pipeline) : m_pipeline(std::move(pipeline)) {}

PcmPlayer::~PcmPlayer() = default;

std::unique_ptr<PcmPlayer> PcmPlayer::open(const QString& sinkDescription, int sampleRate) {
    if (sampleRate <= 0 || !gst_init_check(nullptr, nullptr, nullptr)) {
        return nullptr;
    }
    // appsrc is driven through its action signals ("push-buffer", "end-of-stream"), so only
    // GStreamer's core library is linked, not its app library.
    const QByteArray description =
        QByteArrayLiteral("appsrc name=speech format=time max-bytes=0 ! audioconvert ! "
                          "audioresample name=resample ! ") +
        sinkDescription.toUtf8();
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch_full(description.constData(), nullptr,
                                                 GST_PARSE_FLAG_FATAL_ERRORS, &error);
    if (error) {
        g_error_free(error);
        if (pipeline) {
            gst_object_unref(pipeline);
        }
        return nullptr;
    }
    auto parts = std::make_unique<Pipeline>();
    parts->pipeline = pipeline;
    parts->sampleRate = sampleRate;
    parts->source = gst_bin_get_by_name(GST_BIN(pipeline), "speech");
    GstElement* resample = gst_bin_get_by_name(GST_BIN(pipeline), "resample");
    if (!parts->source || !resample) {
        if (resample) {
            gst_object_unref(resample);
        }
        return nullptr;
    }
    GstPad* resampled = gst_element_get_static_pad(resample, "src");
    gst_object_unref(resample);
    parts->observed = resampled ? gst_pad_get_peer(resampled) : nullptr;
    if (resampled) {
        gst_object_unref(resampled);
    }
    if (!parts->observed) {
        return nullptr;
    }
    parts->probe = gst_pad_add_probe(
        parts->observed,
        GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM),
        &Pipeline::observe, parts.get(), nullptr);

    GstCaps* caps = gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, sampleFormat(),
                                        "layout", G_TYPE_STRING, "interleaved", "rate", G_TYPE_INT,
                                        sampleRate, "channels", G_TYPE_INT, 1, nullptr);
    g_object_set(parts->source, "caps", caps, nullptr);
    gst_caps_unref(caps);
    // The sink opens its device here, once: a sink that cannot open leaves no player.
    if (gst_element_set_state(pipeline, GST_STATE_READY) == GST_STATE_CHANGE_FAILURE) {
        return nullptr;
    }
    return std::unique_ptr<PcmPlayer>(new PcmPlayer(std::move(parts)));
}

void PcmPlayer::stop() {
    m_pipeline->flush();
    m_pipeline->sounding = false;
}

bool PcmPlayer::append(std::span<const int16_t> samples) {
    if (samples.empty()) {
        return true;
    }
    // A sink's first stream, started by a sound, may start late on the sound server (PulseAudio's
    // by over a second): the stream is started by silence first.
    if (!m_pipeline->warmedUp) {
        m_pipeline->warmUp();
    }
    if (!m_pipeline->sounding && !m_pipeline->begin()) {
        return false;
    }
    if (!m_pipeline->push(samples, m_pipeline->pushed)) {
        stop();
        return false;
    }
    m_pipeline->pushed += samples.size();
    return true;
}

bool PcmPlayer::finish() {
    if (!m_pipeline->sounding) {
        return true;
    }
    const guint64 shortest = m_pipeline->shortestSound();
    const bool padded =
        m_pipeline->pushed >= shortest || m_pipeline->pushSilence(shortest - m_pipeline->pushed);
    m_pipeline->sounding = false;
    return padded && m_pipeline->sendEndOfSound();
}

void PcmPlayer::warmUp() {
    m_pipeline->warmUp();
}

void PcmPlayer::setObserver(Observer observer) {
    const std::lock_guard lock(m_pipeline->observerLock);
    m_pipeline->observer = std::move(observer);
}

} // namespace fareboard
