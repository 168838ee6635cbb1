// Announcements: the spoken announcements of the current route, as the panel steps them.
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace fareboard {

// The spoken announcements (mdlM_Tape): the broadcast list of the current route and the speech
// engine that reads it, stepped by the control panel's announcement buttons. Sound and speech
// failures are silent; the panel enables its buttons from what these calls report.
class Announcements {
public:
    virtual ~Announcements() = default;

    // Creates the speech engine, once, at the panel's load.
    virtual void InitSpeech() = 0;
    // Whether InitSpeech found an engine.
    virtual bool TtsAvailable() const = 0;
    // Reads folder + number + "tp.csv" into the list and starts it again before its first
    // row. False when the file is missing, unreadable or faulty (the list is then unusable).
    virtual bool LoadBroadcast(const QString& folder, const QString& number) = 0;
    // Drops the engine at the end of the program.
    virtual void ReleaseSpeech() = 0;

    // The buttons "送り", "戻し", "■" and "調整".
    virtual void TapeNext() = 0;
    virtual void TapeBack() = 0;
    virtual void StopSpeech() = 0;
    virtual void ShowVoiceDialog(QWidget* owner) = 0;

    // The current row, from 1; 0 before the first announcement.
    virtual int32_t BroadcastIndex() const = 0;
    // The rows of the list last loaded.
    virtual int32_t BroadcastCount() const = 0;
    // The row's link flag (1: the fares step with it); 0 for a row outside the list.
    virtual int16_t GetLinkFlag(int32_t row) const = 0;
};

// Announcements without a speech engine or broadcast list: the panel shows them unavailable.
class NoAnnouncements : public Announcements {
public:
    void InitSpeech() override {}
    bool TtsAvailable() const override { return false; }
    bool LoadBroadcast(const QString&, const QString&) override { return false; }
    void ReleaseSpeech() override {}
    void TapeNext() override {}
    void TapeBack() override {}
    void StopSpeech() override {}
    void ShowVoiceDialog(QWidget*) override {}
    int32_t BroadcastIndex() const override { return 0; }
    int32_t BroadcastCount() const override { return 0; }
    int16_t GetLinkFlag(int32_t) const override { return 0; }
};

} // namespace fareboard
