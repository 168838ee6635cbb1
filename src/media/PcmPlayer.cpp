// PcmPlayer: samples from memory played through a GStreamer pipeline.
#include "media/PcmPlayer.h"

#include <QSysInfo>

#include <gst/gst.h>

#include <algorithm>
#include <mutex>

namespace fareboard {

namespace {

// Sounds go to the sink in buffers of a twentieth of a second, each with its own time, so
// stopping drops what is queued rather than one long buffer being played out.
constexpr int kBuffersPerSecond = 20;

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
    std::mutex observerLock;
    Observer observer;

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
        if ((GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_BUFFER) && observer.buffer) {
            const GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
            const GstClockTime duration = GST_BUFFER_DURATION(buffer);
            observer.buffer(GST_CLOCK_TIME_IS_VALID(duration) ? int64_t(duration) : 0);
        } else if ((GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) &&
                   GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_EOS &&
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
    gst_element_set_state(m_pipeline->pipeline, GST_STATE_READY);
    m_pipeline->drainBus();
}

bool PcmPlayer::play(const std::vector<int16_t>& samples) {
    stop();
    if (samples.empty()) {
        return true;
    }
    if (gst_element_set_state(m_pipeline->pipeline, GST_STATE_PLAYING) ==
        GST_STATE_CHANGE_FAILURE) {
        stop();
        return false;
    }
    const auto rate = guint64(m_pipeline->sampleRate);
    const size_t chunk = std::max<size_t>(1, size_t(rate) / kBuffersPerSecond);
    for (size_t offset = 0; offset < samples.size(); offset += chunk) {
        const size_t count = std::min(chunk, samples.size() - offset);
        GstBuffer* buffer = gst_buffer_new_allocate(nullptr, count * sizeof(int16_t), nullptr);
        gst_buffer_fill(buffer, 0, samples.data() + offset, count * sizeof(int16_t));
        const GstClockTime start = gst_util_uint64_scale(offset, GST_SECOND, rate);
        GST_BUFFER_PTS(buffer) = start;
        GST_BUFFER_DURATION(buffer) =
            gst_util_uint64_scale(offset + count, GST_SECOND, rate) - start;
        GstFlowReturn flow = GST_FLOW_OK;
        g_signal_emit_by_name(m_pipeline->source, "push-buffer", buffer, &flow);
        gst_buffer_unref(buffer);
        if (flow != GST_FLOW_OK) {
            stop();
            return false;
        }
    }
    GstFlowReturn flow = GST_FLOW_OK;
    g_signal_emit_by_name(m_pipeline->source, "end-of-stream", &flow);
    return flow == GST_FLOW_OK;
}

void PcmPlayer::setObserver(Observer observer) {
    const std::lock_guard lock(m_pipeline->observerLock);
    m_pipeline->observer = std::move(observer);
}

} // namespace fareboard
