// FakeSpeechEngine: a recording speech engine.
#pragma once

#include "core/speech/SpeechEngine.h"

#include <QStringList>

class QWidget;

namespace fareboard::test {

class CallLog;

// Records what the announcements ask of their engine: "stop", "speak <text>", "state",
// "dialog <title>"; the state it reports and a failure to raise are the test's.
class FakeSpeechEngine : public SpeechEngine {
public:
    explicit FakeSpeechEngine(CallLog* log = nullptr) : m_log(log) {}

    void speak(const QString& text) override;
    void stop() override;
    int32_t state() const override;
    void adjustmentDialog(QWidget* owner, const QString& title) override;
    // Kept, not logged: what the next texts would be read with.
    void setReadings(std::shared_ptr<const ReadingsList> readings) override {
        m_readings = std::move(readings);
    }
    const std::shared_ptr<const ReadingsList>& readings() const { return m_readings; }
    // Counted, not logged: how often the engine was told that an announcement may come soon.
    void prepare() override { ++m_prepares; }
    int prepares() const { return m_prepares; }

    void setState(int32_t state) { m_state = state; }
    // The next speak raises AppError, as an engine's failure does.
    void setSpeakFails(bool fails) { m_speakFails = fails; }
    QWidget* dialogOwner() const { return m_dialogOwner; }

private:
    void record(const QString& call) const;

    CallLog* m_log;
    int32_t m_state = 0;
    bool m_speakFails = false;
    int m_prepares = 0;
    QWidget* m_dialogOwner = nullptr;
    std::shared_ptr<const ReadingsList> m_readings;
};

} // namespace fareboard::test
