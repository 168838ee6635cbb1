// DeferredSpeechEngine: the real engine made at its first use and passed every call.
#include "core/speech/DeferredSpeechEngine.h"

#include <system_error>
#include <utility>

namespace fareboard {

namespace {

constexpr int32_t kCannotStart = -1;

} // namespace

DeferredSpeechEngine::DeferredSpeechEngine(SpeechEngineFactory make) : m_make(std::move(make)) {}

DeferredSpeechEngine::~DeferredSpeechEngine() {
    if (m_making.valid()) {
        m_making.wait();
    }
}

SpeechEngine* DeferredSpeechEngine::engine() {
    if (m_making.valid()) {
        std::unique_ptr<SpeechEngine> made;
        try {
            made = m_making.get();
        } catch (...) {
            // An engine whose making failed is no engine, as when the factory gives none.
        }
        take(std::move(made));
    } else if (!m_tried) {
        m_tried = true;
        take(m_make ? m_make() : nullptr);
    }
    return m_engine.get();
}

void DeferredSpeechEngine::take(std::unique_ptr<SpeechEngine> made) {
    m_engine = std::move(made);
    if (m_engine) {
        m_engine->setReadings(m_readings);
    }
}

void DeferredSpeechEngine::prepare() {
    if (m_tried || !m_make) {
        return;
    }
    m_tried = true;
    try {
        m_making =
            std::async(std::launch::async, [make = m_make]() -> std::unique_ptr<SpeechEngine> {
                std::unique_ptr<SpeechEngine> made = make();
                if (made) {
                    made->prepare();
                }
                return made;
            });
    } catch (const std::system_error&) {
        // No thread to make it on: it is made when first needed, as without preparing.
        m_tried = false;
    }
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

// Nothing is spoken before the engine is made, so nothing needs stopping, nor waiting for.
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
