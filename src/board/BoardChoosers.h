// BoardChoosers: the program's choosers with the board's digit-settings dialog.
#pragma once

#include "platform/QtChoosers.h"

namespace fareboard {

// The program's choosers with the board's own digit-settings dialog, whose examples are digit
// elements drawn like the element being set.
class BoardChoosers : public QtChoosers {
public:
    int32_t Call_dlg100(QWidget* owner, const DigitLook& look, int16_t keta, int16_t& zeroMode,
                        int16_t& shift, int16_t& fillZero) override;
};

} // namespace fareboard
