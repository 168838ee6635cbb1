// PanelSettings: the control panel's part of the settings file, through the panel itself.
#pragma once

#include "core/settings/CtrlDataInfo.h"

namespace fareboard {

// What the settings file keeps of the control panel, through the panel itself.
class PanelSettings {
public:
    virtual ~PanelSettings() = default;
    virtual CtrlDataInfo GetCtrlDataInfo() const = 0;
    // Applies a stored record; a value a control cannot hold raises AppError 9.
    virtual void SetCtrlDataInfo(const CtrlDataInfo& info) = 0;
};

} // namespace fareboard
