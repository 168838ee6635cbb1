// The speech fixtures: the real MeCab, espeak-ng and GStreamer, where installed.
#include "SpeechFixtures.h"

#include "core/speech/SpeechDictionaries.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gst/gst.h>

#include <array>

namespace fareboard::test {

// Names the first thing the real speech lacks, and gives tests their setup and a counter at the
// sink. The checks go from dictionary to voice data to GStreamer and stop at the first failure, so
// one package is named even when several are missing. SinkWatch's counters are filled by the
// callbacks it hands out.
QString missingSpeechPackage() {
    if (!QFileInfo(QDir(systemDictionaryFolder()).filePath(QStringLiteral("sys.dic"))).isFile()) {
        return QStringLiteral("mecab-ipadic-utf8");
    }
    const std::array<QString, 2> espeakData{
        QStringLiteral("/usr/lib/x86_64-linux-gnu/espeak-ng-data"),
        QStringLiteral("/usr/share/espeak-ng-data")};
    if (std::none_of(espeakData.begin(), espeakData.end(), [](const QString& folder) {
            return QFileInfo(folder + QStringLiteral("/lang/jpx/ja")).isFile();
        })) {
        return QStringLiteral("espeak-ng-data");
    }
    if (!gst_init_check(nullptr, nullptr, nullptr)) {
        return QStringLiteral("libgstreamer1.0-0");
    }
    for (const char* element : {"appsrc", "audioconvert", "audioresample", "fakesink"}) {
        // Found only after gst_init_check has succeeded, since that loads the plugin registry; a
        // found factory comes with a reference, given back below.
        GstElementFactory* factory = gst_element_factory_find(element);
        if (!factory) {
            return QStringLiteral("gstreamer1.0-plugins-base");
        }
        gst_object_unref(factory);
    }
    return {};
}

JapaneseSpeechSetup testSpeechSetup(const QString& sink, const QString& settingsFile) {
    JapaneseSpeechSetup setup =
        JapaneseSpeechSetup::program(sink, QCoreApplication::applicationDirPath());
    setup.settingsFile = settingsFile;
    return setup;
}

PcmOutput::Observer SinkWatch::observer() {
    // Both callbacks hold this watch's address, so it must outlive whatever keeps the observer.
    return {[this](int64_t nanoseconds) {
                ++m_buffers;
                m_nanoseconds += nanoseconds;
            },
            [this] { m_ended = true; }};
}

void SinkWatch::reset() {
    m_buffers = 0;
    m_nanoseconds = 0;
    m_ended = false;
}

} // namespace fareboard::test
