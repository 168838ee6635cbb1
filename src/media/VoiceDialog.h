// VoiceDialog: the speech engine's settings dialog and its texts.
#pragma once

#include "core/speech/EspeakSynthesizer.h"
#include "core/speech/VoiceSettings.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;

namespace fareboard {

// The texts of the voice adjustment dialog, shared by the dialog and its tests.
namespace VoiceDialogTexts {
inline const QString kVoice = QStringLiteral("音声(&V):");
inline const QString kVariant = QStringLiteral("声の種類(&K):");
inline const QString kPlainVariant = QStringLiteral("標準");
inline const QString kRate = QStringLiteral("速さ(&S):");
inline const QString kPitch = QStringLiteral("高さ(&P):");
inline const QString kVolume = QStringLiteral("音量(&L):");
inline const QString kSample = QStringLiteral("試聴する文(&T):");
inline const QString kSampleText =
    QStringLiteral("次は、市役所前です。お降りの方はお近くのボタンを押してください。");
inline const QString kTest = QStringLiteral("試聴");
inline const QString kDefaults = QStringLiteral("標準に戻す");
inline const QString kOk = QStringLiteral("OK");
inline const QString kCancel = QStringLiteral("キャンセル");
} // namespace VoiceDialogTexts

// The speech engine's own settings dialog: voice and variant as espeak-ng lists them, rate,
// pitch and volume, and a test button that speaks the sample text with the values shown.
class VoiceDialog : public QDialog {
    Q_OBJECT
public:
    // Speaks a text with settings that are not yet kept.
    using Trial = std::function<void(const QString& text, const VoiceSettings& settings)>;

    VoiceDialog(const QString& title, const std::vector<EspeakVoice>& voices,
                const std::vector<EspeakVoice>& variants, const VoiceSettings& settings,
                Trial trial, QWidget* owner = nullptr);

    // The values the controls show.
    VoiceSettings settings() const;

private:
    void showSettings(const VoiceSettings& settings);

    std::vector<EspeakVoice> m_voices;
    std::vector<EspeakVoice> m_variants;
    Trial m_trial;
    QComboBox* m_voice = nullptr;
    QComboBox* m_variant = nullptr;
    QSlider* m_rate = nullptr;
    QSlider* m_pitch = nullptr;
    QSlider* m_volume = nullptr;
    QLineEdit* m_sample = nullptr;
};

} // namespace fareboard
