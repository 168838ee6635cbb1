// VoiceSettings: the voice read from its store, each value bounded, and written back.
#include "core/speech/VoiceSettings.h"

#include <QSettings>

#include <algorithm>

namespace fareboard {

namespace {

// Moves the voice settings between a QSettings store and the struct. store opens the INI file,
// load brings each value within bounds, and save writes them back with a format mark. load looks
// for that mark to tell whether a stored rate equal to the earlier default should be kept.
const QString kVoiceKey = QStringLiteral("Voice/Name");
const QString kVariantKey = QStringLiteral("Voice/Variant");
const QString kRateKey = QStringLiteral("Voice/Rate");
const QString kPitchKey = QStringLiteral("Voice/Pitch");
const QString kVolumeKey = QStringLiteral("Voice/Volume");
// Written since the default rate became an announcer's pace: the rate in a store with it was
// kept as the user left it.
const QString kFormatKey = QStringLiteral("Voice/Format");
// load tests only that the key is present, not this value.
constexpr int kFormat = 2;

int boundedInt(const QSettings& store, const QString& key, int fallback, int low, int high) {
    // A missing or non-numeric value gives the fallback, while a number out of range moves to the
    // nearest bound: a rate of 500 becomes 450.
    bool ok = false;
    const int value = store.value(key).toInt(&ok);
    return ok ? std::clamp(value, low, high) : fallback;
}

QString boundedName(const QSettings& store, const QString& key) {
    const QString name = store.value(key).toString();
    // A name that is too long is dropped whole, not cut, which selects the default as a missing
    // one does.
    return name.size() <= VoiceSettings::kMaxNameLength ? name : QString();
}

} // namespace

VoiceSettings VoiceSettings::load(QSettings& store) {
    VoiceSettings settings;
    settings.voice = boundedName(store, kVoiceKey);
    settings.variant = boundedName(store, kVariantKey);
    settings.rate = boundedInt(store, kRateKey, kDefaultRate, kMinRate, kMaxRate);
    // Without the mark, 175 becomes 130 and other rates stay. Once saved, a chosen 175 survives
    // the next load.
    if (!store.contains(kFormatKey) && settings.rate == kEarlierDefaultRate) {
        settings.rate = kDefaultRate;
    }
    settings.pitch = boundedInt(store, kPitchKey, kDefaultPitch, kMinPitch, kMaxPitch);
    settings.volume = boundedInt(store, kVolumeKey, kDefaultVolume, kMinVolume, kMaxVolume);
    return settings;
}

std::unique_ptr<QSettings> VoiceSettings::store(const QString& file) {
    if (file.isEmpty()) {
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                           QStringLiteral("fareboard"), QStringLiteral("speech"));
    }
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

void VoiceSettings::save(QSettings& store) const {
    store.setValue(kVoiceKey, voice);
    store.setValue(kVariantKey, variant);
    store.setValue(kRateKey, rate);
    store.setValue(kPitchKey, pitch);
    store.setValue(kVolumeKey, volume);
    // Must go with the rate, or a saved 175 would be replaced on loading.
    store.setValue(kFormatKey, kFormat);
    // Writes to the file now instead of when QSettings next does so itself.
    store.sync();
}

} // namespace fareboard
