// FakeAnnouncements: the announcements' calls recorded.
#include "support/FakeAnnouncements.h"

#include "support/CallLog.h"

#include <algorithm>

namespace fareboard::test {

void FakeAnnouncements::record(const QString& call) {
    m_calls.append(call);
    if (m_log) {
        m_log->add(call);
    }
}

void FakeAnnouncements::InitSpeech() {
    record(QStringLiteral("InitSpeech"));
    // Availability follows the engine setting here, so a later setEngineFound has no effect until
    // the next InitSpeech.
    m_available = m_engineFound;
}

bool FakeAnnouncements::LoadBroadcast(const QString& folder, const QString& number) {
    m_loads.append({folder, number});
    record(QStringLiteral("LoadBroadcast %1%2").arg(folder, number));
    // The row count is fixed at load time: flags set afterwards don't change it, and a failed load
    // leaves no rows. Index 0 stands before row 1.
    m_count = m_loadResult ? int32_t(m_linkFlags.size()) : 0;
    m_index = 0;
    return m_loadResult;
}

void FakeAnnouncements::ReleaseSpeech() {
    record(QStringLiteral("ReleaseSpeech"));
    m_available = false;
}

void FakeAnnouncements::TapeNext() {
    record(QStringLiteral("TapeNext"));
    // With two rows, repeated calls after a load give 1, 2, 2; with no rows the index stays 0.
    m_index = std::min(m_index + 1, m_count);
}

void FakeAnnouncements::TapeBack() {
    record(QStringLiteral("TapeBack"));
    // From index 0 a step back gives 1.
    m_index = std::max(m_index - 1, 1);
}

void FakeAnnouncements::StopSpeech() {
    record(QStringLiteral("StopSpeech"));
}

void FakeAnnouncements::ShowVoiceDialog(QWidget* owner) {
    record(QStringLiteral("ShowVoiceDialog"));
    m_voiceOwner = owner;
}

int16_t FakeAnnouncements::GetLinkFlag(int32_t row) const {
    // Rows count from 1, so row 1 reads m_linkFlags[0]; a row outside the loaded count answers 0.
    return row >= 1 && row <= m_count ? m_linkFlags[row - 1] : 0;
}

} // namespace fareboard::test
