#include "platform/QtChoosers.h"

#include "board/M_Degit.h"
#include "platform/DigitSettingsDialog.h"

namespace fareboard {

int32_t QtChoosers::Call_dlg100(QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift,
                                int16_t& fillZero) {
    DigitSettingsDialog dialog(*this, keta, {zeroMode, shift, fillZero},
                               qobject_cast<const M_Degit*>(owner),
                               owner ? owner->window() : nullptr);
    if (dialog.exec() != QDialog::Accepted) {
        return 0;
    }
    const DigitSettingsDialog::Values values = dialog.values();
    zeroMode = values.zeroMode;
    shift = values.shift;
    fillZero = values.fillZero;
    return 1;
}

} // namespace fareboard

// Placeholders until the choosers' own dialogs exist: each answers as a cancelled dialog.
namespace fareboard {

QString QtChoosers::Qn3FolderDlg(QWidget*, const QString&) {
    return {};
}

QString QtChoosers::Qn3FileDlg(QWidget*, int32_t, const QList<FileFilter>&, const QString&,
                               const QString&) {
    return {};
}

int32_t QtChoosers::Qn3ChooseColor(QWidget*, OleColor&, CustomColors&) {
    return 0;
}

void QtChoosers::Call_dlg110(QWidget*, int32_t, const QString&) {}

int32_t QtChoosers::Call_dlg111(QWidget*, QDate&) {
    return 0;
}

} // namespace fareboard
