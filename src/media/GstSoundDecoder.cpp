// GstSoundDecoder: a sound file decoded to samples by a GStreamer pipeline.
#include "media/GstSoundDecoder.h"

#include <QFileInfo>
#include <QSysInfo>

#include <gst/gst.h>

#include <memory>
#include <mutex>

namespace fareboard {

namespace {

// A word's file decodes in milliseconds; one that takes longer is taken as broken.
constexpr GstClockTime kDecodeTimeout = 3 * GST_SECOND;

// Shared by the streaming thread, which fills it through collect, and decodeSoundFile, which reads
// it once the pipeline has stopped. maxSamples is set before the pipeline starts.
struct Collected {
    std::mutex lock;
    std::vector<int16_t> samples;
    size_t maxSamples = 0;
    bool tooLong = false;
};

// fakesink's "handoff", on the streaming thread: nothing may be thrown out of it.
void collect(GstElement* /*sink*/, GstBuffer* buffer, GstPad* /*pad*/, gpointer data) noexcept {
    // A buffer that cannot be mapped is skipped and decoding goes on.
    auto* collected = static_cast<Collected*>(data);
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        return;
    }
    try {
        const std::lock_guard guard(collected->lock);
        // Two bytes a sample and one channel: a buffer of 4096 bytes adds 2048 samples.
        const size_t count = map.size / sizeof(int16_t);
        // Reaching the limit exactly is accepted. A buffer that would pass it is left out whole,
        // and the flag, once set, makes the final result none.
        if (collected->samples.size() + count > collected->maxSamples) {
            collected->tooLong = true;
        } else {
            const auto* first = reinterpret_cast<const int16_t*>(map.data);
            collected->samples.insert(collected->samples.end(), first, first + count);
        }
    } catch (...) {
        // Running out of memory while the vector grows also ends as no result.
        collected->tooLong = true;
    }
    gst_buffer_unmap(buffer, &map);
}

// GStreamer wants an element in the NULL state before its last reference goes, so each early
// return gets that from here. Repeating it after the explicit stop below does nothing.
struct PipelineUnref {
    void operator()(GstElement* pipeline) const {
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
    }
};

} // namespace

std::optional<std::vector<int16_t>> decodeSoundFile(const QString& path, int sampleRate) {
    if (sampleRate <= 0 || !QFileInfo(path).isFile() ||
        !gst_init_check(nullptr, nullptr, nullptr)) {
        return std::nullopt;
    }
    // The samples are read back as int16_t, so they must come in the machine's own byte order.
    const char* format = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "S16LE" : "S16BE";
    const QByteArray description =
        QByteArrayLiteral("filesrc name=file ! decodebin ! audioconvert ! audioresample ! "
                          "capsfilter name=caps ! fakesink name=sink sync=false "
                          "signal-handoffs=true");
    GError* error = nullptr;
    // With the fatal flag an element that is not installed is an error, not a pipeline with a gap
    // in it.
    GstElement* parsed = gst_parse_launch_full(description.constData(), nullptr,
                                               GST_PARSE_FLAG_FATAL_ERRORS, &error);
    if (error) {
        g_error_free(error);
        if (parsed) {
            gst_object_unref(parsed);
        }
        return std::nullopt;
    }
    const std::unique_ptr<GstElement, PipelineUnref> pipeline(parsed);
    // Each lookup returns a reference of its own, dropped in the loop below; the pipeline keeps
    // the elements alive.
    GstElement* file = gst_bin_get_by_name(GST_BIN(parsed), "file");
    GstElement* caps = gst_bin_get_by_name(GST_BIN(parsed), "caps");
    GstElement* sink = gst_bin_get_by_name(GST_BIN(parsed), "sink");
    Collected collected;
    // At 22050 samples a second the limit is 22050 * 30 = 661500. Widening to size_t first keeps
    // the product out of int.
    collected.maxSamples = size_t(sampleRate) * kMaxRecordingSeconds;
    if (file && caps && sink) {
        g_object_set(file, "location", QFile::encodeName(path).constData(), nullptr);
        GstCaps* wanted = gst_caps_new_simple(
            "audio/x-raw", "format", G_TYPE_STRING, format, "layout", G_TYPE_STRING, "interleaved",
            "rate", G_TYPE_INT, sampleRate, "channels", G_TYPE_INT, 1, nullptr);
        g_object_set(caps, "caps", wanted, nullptr);
        gst_caps_unref(wanted);
        g_signal_connect(sink, "handoff", G_CALLBACK(collect), &collected);
    }
    for (GstElement* element : {file, caps, sink}) {
        if (element) {
            gst_object_unref(element);
        }
    }
    if (!file || !caps || !sink ||
        gst_element_set_state(parsed, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        return std::nullopt;
    }
    GstBus* bus = gst_element_get_bus(parsed);
    // Null when the time runs out, which counts as not ended, just like an error message.
    GstMessage* message = gst_bus_timed_pop_filtered(
        bus, kDecodeTimeout, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool ended = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
    if (message) {
        gst_message_unref(message);
    }
    gst_object_unref(bus);
    // The streaming thread stops here, before the samples are taken.
    gst_element_set_state(parsed, GST_STATE_NULL);
    const std::lock_guard guard(collected.lock);
    if (!ended || collected.tooLong || collected.samples.empty()) {
        return std::nullopt;
    }
    // A member is not moved out by a plain return, so without the move the whole recording would
    // be copied.
    return std::move(collected.samples);
}

} // namespace fareboard
