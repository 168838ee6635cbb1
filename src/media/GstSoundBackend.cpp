// GstSoundBackend: sound files played on GStreamer playbins, one per alias.
#include "media/GstSoundBackend.h"

#include <QElapsedTimer>
#include <QFile>

#include <gst/gst.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace fareboard {

namespace {

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
// fluidsynth's own gain (0.2) leaves a chime of a few notes some 20 dB below a WAV at full
// scale; half still leaves room for a handful of voices at once.
constexpr double kSynthGain = 0.5;
// playbin's GstPlayFlags: audio only, so a picture in an MP3's tags opens no video window.
constexpr guint kPlayAudio = 1U << 1U;
constexpr guint kPlaySoftVolume = 1U << 4U;
// A local file prerolls in milliseconds; one that takes longer is taken as broken.
constexpr GstClockTime kOpenTimeout = 3 * GST_SECOND;
// A waiting play gives up when the position stands still this long (a sound server that hangs
// must not freeze the board for good), checking every poll.
constexpr qint64 kStallMs = 5000;
constexpr GstClockTime kPoll = 100 * GST_MSECOND;

template <typename T> struct GstUnref {
    void operator()(T* object) const { gst_object_unref(object); }
};
template <typename T> using GstPtr = std::unique_ptr<T, GstUnref<T>>;

struct GFreeDeleter {
    void operator()(gchar* text) const { g_free(text); }
};
struct MessageUnref {
    void operator()(GstMessage* message) const { gst_message_unref(message); }
};
using Message = std::unique_ptr<GstMessage, MessageUnref>;

const char* factoryName(GstElement* element) {
    GstElementFactory* factory = gst_element_get_factory(element);
    return factory ? gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory)) : nullptr;
}

// playbin's "element-setup", for every element it plugs (possibly on a streaming thread).
void setUpElement(GstElement* /*playbin*/, GstElement* element, gpointer /*data*/) {
    if (g_strcmp0(factoryName(element), "fluiddec") != 0) {
        return;
    }
    g_object_set(element, "synth-gain", kSynthGain, nullptr);
    if (g_file_test(kSoundFont, G_FILE_TEST_IS_REGULAR)) {
        g_object_set(element, "soundfont", kSoundFont, nullptr);
    }
}

bool containsElementOf(GstElement* bin, const char* factory) {
    GstIterator* elements = gst_bin_iterate_recurse(GST_BIN(bin));
    GValue item = G_VALUE_INIT;
    bool found = false;
    bool done = false;
    while (!found && !done) {
        switch (gst_iterator_next(elements, &item)) {
        case GST_ITERATOR_OK:
            found = g_strcmp0(factoryName(GST_ELEMENT(g_value_get_object(&item))), factory) == 0;
            g_value_reset(&item);
            break;
        case GST_ITERATOR_RESYNC:
            gst_iterator_resync(elements);
            break;
        default:
            done = true;
            break;
        }
    }
    g_value_unset(&item);
    gst_iterator_free(elements);
    return found;
}

// The element that shows a device's kind of content in the decoding chain, if it has one.
const char* parserOf(SoundDevice device) {
    switch (device) {
    case SoundDevice::WaveAudio:
        return "wavparse";
    case SoundDevice::Sequencer:
        return "midiparse";
    case SoundDevice::MpegVideo:
        break;
    }
    return nullptr;
}

// What the first-buffer probe needs, owned by the probe: it may outlive the channel.
struct FirstBufferWatch {
    QString alias;
    std::function<void(const QString&)> observer;

    static GstPadProbeReturn onBuffer(GstPad* /*pad*/, GstPadProbeInfo* /*info*/, gpointer watch) {
        const auto* self = static_cast<const FirstBufferWatch*>(watch);
        self->observer(self->alias);
        return GST_PAD_PROBE_REMOVE;
    }
    static void destroy(gpointer watch) { delete static_cast<FirstBufferWatch*>(watch); }
};

} // namespace

// Takes closed pipelines to NULL and frees them on a thread of its own: a synthesiser with
// notes still sounding takes a tenth of a second to let go of its soundfont, which the GUI
// thread must not wait for. The pipelines come here already paused, so they are silent.
class GstSoundBackend::Reaper {
public:
    Reaper() : m_thread([this] { run(); }) {}
    ~Reaper() {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    Reaper(const Reaper&) = delete;
    Reaper& operator=(const Reaper&) = delete;

    void retire(GstElement* pipeline) {
        {
            const std::lock_guard lock(m_mutex);
            m_pipelines.push_back(pipeline);
        }
        m_wake.notify_one();
    }

private:
    // Frees every pipeline it is given, those still waiting when it is told to end included.
    void run() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_done || !m_pipelines.empty(); });
            if (m_pipelines.empty()) {
                return;
            }
            GstElement* pipeline = m_pipelines.front();
            m_pipelines.pop_front();
            lock.unlock();
            gst_element_set_state(pipeline, GST_STATE_NULL);
            gst_object_unref(pipeline);
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<GstElement*> m_pipelines;
    bool m_done = false;
    std::thread m_thread; // last: it starts once the rest exists
};

// One open sound: its pipeline and where it stands.
class GstSoundBackend::Channel {
public:
    Channel(GstElement* pipeline, Reaper& reaper)
        : m_pipeline(pipeline), m_bus(gst_element_get_bus(pipeline)), m_reaper(reaper) {
        gst_bus_set_sync_handler(m_bus.get(), &Channel::keepNews, nullptr, nullptr);
    }
    // Silent at once (one never played is at most prerolled); freed on the reaper's thread.
    ~Channel() {
        if (m_played) {
            gst_element_set_state(m_pipeline, GST_STATE_PAUSED);
        }
        m_reaper.retire(m_pipeline);
    }
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    GstElement* pipeline() const { return m_pipeline; }

    bool preroll() {
        const GstStateChangeReturn change = gst_element_set_state(m_pipeline, GST_STATE_PAUSED);
        if (change == GST_STATE_CHANGE_FAILURE) {
            return false;
        }
        if (change != GST_STATE_CHANGE_ASYNC) {
            return true;
        }
        const Message message(gst_bus_timed_pop_filtered(
            m_bus.get(), kOpenTimeout,
            static_cast<GstMessageType>(GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_ERROR)));
        return message && GST_MESSAGE_TYPE(message.get()) == GST_MESSAGE_ASYNC_DONE;
    }

    void stop() {
        gst_element_set_state(m_pipeline, GST_STATE_PAUSED);
        m_playing = false;
    }

    void play(bool wait) {
        // What an earlier play left on the bus (its end, say) is no news of this one.
        gst_bus_set_flushing(m_bus.get(), TRUE);
        gst_bus_set_flushing(m_bus.get(), FALSE);
        if (m_played) {
            gst_element_seek_simple(
                m_pipeline, GST_FORMAT_TIME,
                static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), 0);
        }
        m_played = true;
        m_ended = false;
        if (gst_element_set_state(m_pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
            m_ended = true;
            return;
        }
        m_playing = true;
        if (wait) {
            waitForEnd();
        }
    }

    bool isPlaying() {
        if (m_playing && !m_ended && takeEnd(0)) {
            m_ended = true;
        }
        return m_playing && !m_ended;
    }

private:
    // Only what a channel waits for stays on its bus, so that a long sound nobody waits for
    // does not pile up messages (quality reports, say) until it is closed.
    static GstBusSyncReply keepNews(GstBus* /*bus*/, GstMessage* message, gpointer /*data*/) {
        switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_EOS:
        case GST_MESSAGE_ERROR:
        case GST_MESSAGE_ASYNC_DONE:
            return GST_BUS_PASS;
        default:
            return GST_BUS_DROP;
        }
    }

    bool takeEnd(GstClockTime timeout) {
        const Message message(gst_bus_timed_pop_filtered(
            m_bus.get(), timeout,
            static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR)));
        return message != nullptr;
    }

    void waitForEnd() {
        gint64 lastPosition = -1;
        QElapsedTimer sinceMoved;
        sinceMoved.start();
        while (!takeEnd(kPoll)) {
            gint64 position = 0;
            if (gst_element_query_position(m_pipeline, GST_FORMAT_TIME, &position) &&
                position != lastPosition) {
                lastPosition = position;
                sinceMoved.restart();
            } else if (sinceMoved.elapsed() > kStallMs) {
                return;
            }
        }
        m_ended = true;
    }

    GstElement* m_pipeline; // handed to the reaper, which frees it
    GstPtr<GstBus> m_bus;
    Reaper& m_reaper;
    bool m_played = false;
    bool m_playing = false;
    bool m_ended = false;
};

QString GstSoundBackend::systemSink() {
    QString automatic = QStringLiteral("autoaudiosink");
    GError* error = nullptr;
    if (!gst_init_check(nullptr, nullptr, &error)) {
        g_clear_error(&error);
        return automatic;
    }
    GstElement* probe = gst_element_factory_make("autoaudiosink", nullptr);
    if (!probe) {
        return automatic;
    }
    const GstPtr<GstElement> sink(GST_ELEMENT(gst_object_ref_sink(probe)));
    const bool found =
        gst_element_set_state(sink.get(), GST_STATE_READY) != GST_STATE_CHANGE_FAILURE;
    const bool none = !found || containsElementOf(sink.get(), "fakesink");
    gst_element_set_state(sink.get(), GST_STATE_NULL);
    return none ? QStringLiteral("fakesink sync=true") : automatic;
}

std::unique_ptr<GstSoundBackend> GstSoundBackend::create(const QString& sinkDescription) {
    GError* error = nullptr;
    if (!gst_init_check(nullptr, nullptr, &error)) {
        g_clear_error(&error);
        return nullptr;
    }
    const GstPtr<GstElementFactory> playbin(gst_element_factory_find("playbin"));
    if (!playbin) {
        return nullptr;
    }
    return std::unique_ptr<GstSoundBackend>(new GstSoundBackend(sinkDescription.toUtf8()));
}

GstSoundBackend::GstSoundBackend(QByteArray sinkDescription)
    : m_sinkDescription(std::move(sinkDescription)), m_reaper(std::make_unique<Reaper>()) {}

// The channels go first, handing their pipelines to the reaper, which frees them all before
// its thread ends.
GstSoundBackend::~GstSoundBackend() {
    m_channels.clear();
}

GstSoundBackend::Channel* GstSoundBackend::find(const QString& alias) {
    const auto found = m_channels.find(alias);
    return found == m_channels.end() ? nullptr : found->second.get();
}

void GstSoundBackend::close(const QString& alias) {
    m_channels.erase(alias);
}

// SoundBackend's open, a channel's alias and its file as the companion library opens them.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
bool GstSoundBackend::open(const QString& alias, const QString& path, SoundDevice device) {
    close(alias);
    GError* error = nullptr;
    const std::unique_ptr<gchar, GFreeDeleter> uri(
        gst_filename_to_uri(QFile::encodeName(path).constData(), &error));
    g_clear_error(&error);
    if (!uri) {
        return false;
    }
    GstElement* playbin = gst_element_factory_make("playbin", nullptr);
    if (!playbin) {
        return false;
    }
    auto channel = std::make_unique<Channel>(GST_ELEMENT(gst_object_ref_sink(playbin)), *m_reaper);
    GstElement* sink = gst_parse_bin_from_description(m_sinkDescription.constData(), TRUE, &error);
    g_clear_error(&error);
    if (!sink) {
        return false;
    }
    if (m_firstBuffer) {
        const GstPtr<GstPad> pad(gst_element_get_static_pad(sink, "sink"));
        if (pad) {
            gst_pad_add_probe(pad.get(), GST_PAD_PROBE_TYPE_BUFFER, &FirstBufferWatch::onBuffer,
                              new FirstBufferWatch{alias, m_firstBuffer},
                              &FirstBufferWatch::destroy);
        }
    }
    g_object_set(playbin, "uri", uri.get(), "audio-sink", sink, "flags",
                 kPlayAudio | kPlaySoftVolume, nullptr);
    g_signal_connect(playbin, "element-setup", G_CALLBACK(setUpElement), nullptr);
    if (!channel->preroll()) {
        return false;
    }
    const char* parser = parserOf(device);
    if (parser && !containsElementOf(playbin, parser)) {
        return false;
    }
    m_channels[alias] = std::move(channel);
    return true;
}

void GstSoundBackend::stop(const QString& alias) {
    if (Channel* channel = find(alias)) {
        channel->stop();
    }
}

void GstSoundBackend::play(const QString& alias, bool wait) {
    if (Channel* channel = find(alias)) {
        channel->play(wait);
    }
}

bool GstSoundBackend::isPlaying(const QString& alias) {
    Channel* channel = find(alias);
    return channel && channel->isPlaying();
}

} // namespace fareboard
