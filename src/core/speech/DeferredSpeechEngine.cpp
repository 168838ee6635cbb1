// DeferredSpeechEngine: the real engine made at its first use and passed every call.
#include "core/speech/DeferredSpeechEngine.h"

#include <utility>

namespace fareboard {

namespace {

constexpr int32_t kCannotStart = -1;

} // namespace

DeferredSpeechEngine::DeferredSpeechEngine(SpeechEngineFactory make) : m_make(std::move(make)) {}

SpeechEngine* DeferredSpeechEngine::engine() {
    if (!m_tried) {
        m_tried = true;
        m_engine = m_make ? m_make() : nullptr;
        if (m_engine) {
            m_engine->setReadings(m_readings);
        }
    }
    return m_engine.get();
}

void DeferredSpeechEngine::speak(const QString& text) {
    SpeechEngine* made = engine();
    if (!made) {
        m_state = kCannotStart;
        return;
    }
    made->speak(text);
    m_state = made->state();
}

// Nothing is spoken before the engine is made, so nothing needs stopping.
void DeferredSpeechEngine::stop() {
    if (m_engine) {
        m_engine->stop();
    }
}

int32_t DeferredSpeechEngine::state() const {
    return m_engine ? m_engine->state() : m_state;
}

void DeferredSpeechEngine::adjustmentDialog(QWidget* owner, const QString& title) {
    if (SpeechEngine* made = engine()) {
        made->adjustmentDialog(owner, title);
    }
}

void DeferredSpeechEngine::setReadings(std::shared_ptr<const ReadingsList> readings) {
    m_readings = std::move(readings);
    if (m_engine) {
        m_engine->setReadings(m_readings);
    }
}

SpeechEngineFactory deferredSpeechFactory(SpeechEngineFactory make,
                                          std::function<bool()> canStart) {
    return [make = std::move(make),
            canStart = std::move(canStart)]() -> std::unique_ptr<SpeechEngine> {
        if (canStart && !canStart()) {
            return nullptr;
        }
        return std::make_unique<DeferredSpeechEngine>(make);
    };
}

} // namespace fareboard
