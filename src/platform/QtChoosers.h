#pragma once

#include "platform/Choosers.h"

namespace fareboard {

// The choosers the program uses: modal dialogs over the owner's window.
class QtChoosers : public Choosers {
public:
    int32_t Call_dlg100(QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift,
                        int16_t& fillZero) override;
};

} // namespace fareboard
