// GstAudio: the GStreamer module found, opened with the first sound, and its entry points.
#include "core/sound/GstAudio.h"

#include "core/platform/BuiltFiles.h"
#include "core/platform/SharedLibrary.h"

#include <QCoreApplication>

namespace fareboard {

namespace {

BuiltFileLocations gstAudioOfThisBuild() {
    return {QStringLiteral(FAREBOARD_BUILD_TREE), QStringLiteral(FAREBOARD_GST_MODULE_BUILT),
            QStringLiteral(FAREBOARD_GST_MODULE_INSTALLED)};
}

} // namespace

std::optional<GstAudio> GstAudio::open(const QString& executableFolder) {
    const QString path =
        locateBuiltFile(executableFolder, gstAudioOfThisBuild(), kGstAudioModuleFile);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    // The handle is local to this call, yet the function pointers returned below are used long
    // after it. They stay valid only because an opened module is never unloaded.
    const std::optional<SharedLibrary> module = SharedLibrary::open(path.toLocal8Bit().constData());
    GstAudioEntry* entry = nullptr;
    if (!module || !module->resolve(entry, kGstAudioEntry)) {
        return std::nullopt;
    }
    const GstAudio* audio = entry();
    // All four functions are required, so whoever receives a table can call any of them without a
    // null test. A module lacking one counts as no module.
    if (!audio || !audio->systemSink || !audio->createSoundBackend || !audio->openPcmOutput ||
        !audio->decodeSound) {
        return std::nullopt;
    }
    return *audio;
}

std::optional<GstAudio> GstAudio::openForThisProgram() {
    // Qt knows the program's folder only once the application object exists, so this must not be
    // called earlier.
    return open(QCoreApplication::applicationDirPath());
}

} // namespace fareboard
