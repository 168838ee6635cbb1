// SpeechEngine: the text-to-speech engine the announcements speak through, as a service.
#pragma once

#include "core/speech/ReadingsList.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace fareboard {

// The text-to-speech engine the announcements speak through: the four operations of a
// platform speech service. Every operation reports a failure by raising AppError.
class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;
    // Starts speaking the text and returns at once; what was being spoken stops.
    virtual void speak(const QString& text) = 0;
    // Ends any speech in progress at once.
    virtual void stop() = 0;
    // Read right after speak: -1 when the speech could not start (the caller then stops the
    // engine once more), 0 otherwise.
    virtual int32_t state() const = 0;
    // Shows the engine's own voice settings, modal, owned by owner, under the title.
    virtual void adjustmentDialog(QWidget* owner, const QString& title) = 0;
    // The readings list the texts are read with from now on (the route's broadcast folder's).
    virtual void setReadings(std::shared_ptr<const ReadingsList> readings) = 0;
    // An announcement may come soon: what the first speech would otherwise wait for is made
    // ready now, without holding up the caller. Never fails; an engine always ready does
    // nothing.
    virtual void prepare() {}
};

// Creates the engine once, at the panel's load; none when it cannot start (no dictionary, no
// voice data), which leaves the announcements unavailable.
using SpeechEngineFactory = std::function<std::unique_ptr<SpeechEngine>()>;

} // namespace fareboard
