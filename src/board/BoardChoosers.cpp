// BoardChoosers: the digit-settings chooser shown as the board's own dialog.
#include "board/BoardChoosers.h"

#include "board/DigitSettingsDialog.h"
#include "platform/WindowPlacement.h"

namespace fareboard {

int32_t BoardChoosers::Call_dlg100(QWidget* owner, const DigitLook& look, int16_t keta,
                                   int16_t& zeroMode, int16_t& shift, int16_t& fillZero) {
    QWidget* board = owner ? owner->window() : nullptr;
    DigitSettingsDialog dialog(*this, keta, {zeroMode, shift, fillZero}, look, board);
    if (board) {
        // Beside the board: the cells it sets stay in view.
        dialog.adjustSize();
        placeBeside(dialog, *board);
    }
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
