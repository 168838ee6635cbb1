// The entry of the GStreamer module: the table of its functions, the module's only export.
#include "core/sound/GstAudio.h"
#include "media/GstSoundBackend.h"
#include "media/GstSoundDecoder.h"
#include "media/PcmPlayer.h"

namespace {

// Wrapped because a pointer to create, which returns a GstSoundBackend pointer, does not convert
// to one returning SoundBackend. A null result stays null.
std::unique_ptr<fareboard::SoundBackend> createSoundBackend(const QString& sinkDescription) {
    return fareboard::GstSoundBackend::create(sinkDescription);
}

std::unique_ptr<fareboard::PcmOutput> openPcmOutput(const QString& sinkDescription,
                                                    int sampleRate) {
    return fareboard::PcmPlayer::open(sinkDescription, sampleRate);
}

// Filled by position, so the order here must follow GstAudio's fields.
constexpr fareboard::GstAudio kAudio{&fareboard::GstSoundBackend::systemSink, &createSoundBackend,
                                     &openPcmOutput, &fareboard::decodeSoundFile};

} // namespace

// C linkage keeps the name unmangled, so it can be looked up as plain text.
extern "C" __attribute__((visibility("default"))) const fareboard::GstAudio* fareboard_gst_audio() {
    return &kAudio;
}
