// FakeAnnouncements: announcements as a test sets them up.
#pragma once

#include "core/speech/Announcements.h"

#include <QList>
#include <QMap>

namespace fareboard::test {

class CallLog;

// Announcements as a test sets them up: whether an engine is found, whether a broadcast file
// loads, the link flags of the rows. Every call is recorded; TapeNext and TapeBack move the
// index between 1 and the row count as the real list does.
class FakeAnnouncements : public Announcements {
public:
    struct Load {
        QString folder;
        QString number;
        bool operator==(const Load&) const = default;
    };

    explicit FakeAnnouncements(CallLog* log = nullptr) : m_log(log) {}

    void setEngineFound(bool found) { m_engineFound = found; }
    void setLoadResult(bool loaded) { m_loadResult = loaded; }
    // The rows a load gives: their link flags, row 1 first.
    void setLinkFlags(QList<int16_t> flags) { m_linkFlags = std::move(flags); }

    void InitSpeech() override;
    bool TtsAvailable() const override { return m_available; }
    bool LoadBroadcast(const QString& folder, const QString& number) override;
    void ReleaseSpeech() override;
    void TapeNext() override;
    void TapeBack() override;
    void StopSpeech() override;
    void ShowVoiceDialog(QWidget* owner) override;
    int32_t BroadcastIndex() const override { return m_index; }
    int32_t BroadcastCount() const override { return m_count; }
    int16_t GetLinkFlag(int32_t row) const override;

    const QList<Load>& loads() const { return m_loads; }
    // "InitSpeech", "TapeNext", "TapeBack", "StopSpeech", "ShowVoiceDialog", "ReleaseSpeech".
    const QStringList& calls() const { return m_calls; }
    QWidget* voiceDialogOwner() const { return m_voiceOwner; }

private:
    void record(const QString& call);

    CallLog* m_log;
    bool m_engineFound = true;
    bool m_available = false;
    bool m_loadResult = true;
    QList<int16_t> m_linkFlags;
    int32_t m_count = 0;
    int32_t m_index = 0;
    QList<Load> m_loads;
    QStringList m_calls;
    QWidget* m_voiceOwner = nullptr;
};

} // namespace fareboard::test
