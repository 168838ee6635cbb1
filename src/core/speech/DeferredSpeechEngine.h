// DeferredSpeechEngine: a speech engine made when first asked to speak.
#pragma once

#include "core/speech/SpeechEngine.h"

#include <functional>
#include <future>
#include <memory>

namespace fareboard {

// A speech engine made when it is first asked to speak or to show its settings, not when the
// panel loads: making the Japanese engine loads MeCab's dictionary, espeak-ng's voice and
// GStreamer, which the program's start need not wait for and a session without announcements
// need not hold in memory. An engine that cannot be made then speaks nothing: its state is -1,
// as a speech that cannot start. Asked to prepare, it makes the engine on a thread of its own
// and gets it ready there, so the first announcement need not wait for it.
class DeferredSpeechEngine : public SpeechEngine {
public:
    explicit DeferredSpeechEngine(SpeechEngineFactory make);
    // Waits for an engine still being made.
    ~DeferredSpeechEngine() override;
    DeferredSpeechEngine(const DeferredSpeechEngine&) = delete;
    DeferredSpeechEngine& operator=(const DeferredSpeechEngine&) = delete;

    void speak(const QString& text) override;
    void stop() override;
    int32_t state() const override;
    void adjustmentDialog(QWidget* owner, const QString& title) override;
    // Kept until the engine is made, and handed to it then.
    void setReadings(std::shared_ptr<const ReadingsList> readings) override;
    // The engine is made, and prepared, on a thread of its own; what needs it next waits for
    // it there. Once made, or being made, nothing more.
    void prepare() override;

    bool isMade() const { return m_engine != nullptr; }

private:
    SpeechEngine* engine();
    void take(std::unique_ptr<SpeechEngine> made);

    SpeechEngineFactory m_make;
    std::unique_ptr<SpeechEngine> m_engine;
    std::shared_ptr<const ReadingsList> m_readings;
    bool m_tried = false;
    int32_t m_state = 0;
    std::future<std::unique_ptr<SpeechEngine>> m_making; // last: it may still use the factory
};

// The factory of deferred engines: none at all when `canStart` says already at the panel's
// load that the engine could not be made, so the announcements show as unavailable.
SpeechEngineFactory deferredSpeechFactory(SpeechEngineFactory make, std::function<bool()> canStart);

} // namespace fareboard
