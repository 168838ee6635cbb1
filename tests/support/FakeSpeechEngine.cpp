// FakeSpeechEngine: the engine's calls recorded.
#include "support/FakeSpeechEngine.h"

#include "core/platform/AppError.h"
#include "support/CallLog.h"

namespace fareboard::test {

// The log is optional: without one, calls leave no trace. The method is const because state()
// records too.
void FakeSpeechEngine::record(const QString& call) const {
    if (m_log) {
        m_log->add(call);
    }
}

void FakeSpeechEngine::speak(const QString& text) {
    record(QStringLiteral("speak ") + text);
    // The call is logged before the throw, so a failed speak is still on record. The flag is not
    // reset here: each speak fails until setSpeakFails(false).
    if (m_speakFails) {
        throw AppError(ErrorNumber::DeviceUnavailable);
    }
}

void FakeSpeechEngine::stop() {
    record(QStringLiteral("stop"));
}

int32_t FakeSpeechEngine::state() const {
    record(QStringLiteral("state"));
    return m_state;
}

void FakeSpeechEngine::adjustmentDialog(QWidget* owner, const QString& title) {
    m_dialogOwner = owner;
    record(QStringLiteral("dialog ") + title);
}

} // namespace fareboard::test
