// VoiceSettings: the voice the speech engine speaks with.
#pragma once

#include <QString>

#include <memory>

class QSettings;

namespace fareboard {

// The voice the speech engine speaks with, as its adjustment dialog sets it: an espeak-ng voice
// and variant, and espeak-ng's rate, pitch and volume.
struct VoiceSettings {
    static constexpr int kMinRate = 80; // words per minute, espeak-ng's bounds
    static constexpr int kMaxRate = 450;
    // A bus announcer's pace: about 5.5 morae a second with the Japanese voice.
    static constexpr int kDefaultRate = 130;
    // The default of earlier versions, which their dialog saved whatever the user chose.
    static constexpr int kEarlierDefaultRate = 175;
    static constexpr int kMinPitch = 0;
    static constexpr int kMaxPitch = 100;
    static constexpr int kDefaultPitch = 50;
    static constexpr int kMinVolume = 0;
    static constexpr int kMaxVolume = 200;
    static constexpr int kDefaultVolume = 100;
    // Names longer than this are no espeak-ng voice's.
    static constexpr qsizetype kMaxNameLength = 64;

    QString voice;   // the voice's name; empty: the first Japanese voice found
    QString variant; // the variant's file name ("f2"); empty: the voice as it is
    int rate = kDefaultRate;
    int pitch = kDefaultPitch;
    int volume = kDefaultVolume;

    bool operator==(const VoiceSettings&) const = default;

    // The settings kept in the store, each value brought within its bounds; missing ones are
    // the defaults. A store written by an earlier version that holds its default rate takes
    // today's: that version saved the rate with every change of the dialog, chosen or not.
    static VoiceSettings load(QSettings& store);
    void save(QSettings& store) const;

    // Where the speech keeps its voice, as a platform speech service keeps its own: `file`, or
    // when it is empty speech.ini in the user's configuration folder, apart from the program's
    // settings.
    static std::unique_ptr<QSettings> store(const QString& file = QString());
};

} // namespace fareboard
