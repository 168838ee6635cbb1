// GstAudio: the sound and speech output of the GStreamer module, opened when first needed.
#pragma once

#include "core/sound/PcmOutput.h"
#include "core/sound/SoundBackend.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace fareboard {

// GStreamer's sound and speech output, built as a module of its own (fareboard-gst.so) that the
// program opens with its first sound or announcement: a start that plays nothing loads neither
// GStreamer nor the libraries it brings.
struct GstAudio {
    // The sink the program plays into (see GstSoundBackend::systemSink).
    QString (*systemSink)();
    // Null when GStreamer cannot start.
    std::unique_ptr<SoundBackend> (*createSoundBackend)(const QString& sinkDescription);
    // Null when GStreamer does not start, an element is missing or the sink cannot open.
    std::unique_ptr<PcmOutput> (*openPcmOutput)(const QString& sinkDescription, int sampleRate);
    // A WAV or MP3 file as 16-bit mono samples at sampleRate (see GstSoundDecoder.h); none when
    // it cannot be decoded.
    std::optional<std::vector<int16_t>> (*decodeSound)(const QString& path, int sampleRate);

    // The module's functions, for a program in executableFolder; none when it cannot be
    // found or opened, and the program then plays as without GStreamer. Once opened the
    // module stays loaded.
    static std::optional<GstAudio> open(const QString& executableFolder);
    static std::optional<GstAudio> openForThisProgram();
};

// The one function the module exports: its table of functions.
inline constexpr char kGstAudioEntry[] = "fareboard_gst_audio";
using GstAudioEntry = const GstAudio*();

// The module's file name, and where this build puts it and installing puts it.
inline const QString kGstAudioModuleFile = QStringLiteral("fareboard-gst.so");

} // namespace fareboard
