// DigitSettingsDialog: the dialog that sets a fare cell's zero mode, shift and zero filling.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>

class QButtonGroup;
class QSpinBox;

namespace fareboard {

class Choosers;
class M_Degit;
struct DigitLook;

// The texts of the digit-settings dialog, shared by the dialog and its tests.
namespace DigitSettingsTexts {
inline const QString kTitle = QStringLiteral("表示桁の設定");
inline const QString kZeroModeGroup = QStringLiteral("0 と -1 の表示");
inline const std::array<QString, 4> kZeroModes{
    QStringLiteral("0: 0 と空欄を表示しない"),
    QStringLiteral("1: 0 と空欄を 0 と表示"),
    QStringLiteral("2: -1 を 0 と表示、0 は表示しない"),
    QStringLiteral("3: -1、0、空欄を 0 と表示"),
};
inline const QString kShift = QStringLiteral("右端からの移動(桁)");
inline const QString kShiftHelp = QStringLiteral("表示を右端から左へずらす桁数です。");
inline const QString kFillZero = QStringLiteral("ゼロ埋め(桁)");
inline const QString kFillZeroHelp =
    QStringLiteral("数がこの桁数に満たないとき、頭を 0 で埋めます。");
inline const QString kFillZeroNone = QStringLiteral("なし");
inline const QString kPreview = QStringLiteral("表示例");
inline const QString kOk = QStringLiteral("OK");
inline const QString kCancel = QStringLiteral("キャンセル");
} // namespace DigitSettingsTexts

// Edits ZeroMode (0-3), Shift (0 .. keta-1) and FillZero (0 .. keta) of a digit element with
// keta positions, with a live preview of sample values drawn like the element itself.
// A ZeroMode outside 0-3 checks no option and is kept until the user picks one.
class DigitSettingsDialog : public QDialog {
    Q_OBJECT
public:
    struct Values {
        int16_t zeroMode = 0;
        int16_t shift = 0;
        int16_t fillZero = 0;
    };

    // look: the colours, face and size the preview's elements take from the element set.
    DigitSettingsDialog(Choosers& choosers, int16_t keta, Values values, const DigitLook& look,
                        QWidget* parent = nullptr);

    Values values() const;
    // The preview elements, one per sample value.
    const QList<M_Degit*>& previews() const { return m_previews; }
    static const std::array<int, 4>& sampleValues();

private:
    QWidget* buildZeroModes();
    QWidget* buildPreview(Choosers& choosers, const DigitLook& look);
    void updatePreview();

    int16_t m_keta;
    int16_t m_initialZeroMode;
    QButtonGroup* m_zeroModes = nullptr;
    QSpinBox* m_shift = nullptr;
    QSpinBox* m_fillZero = nullptr;
    QList<M_Degit*> m_previews;
};

} // namespace fareboard
