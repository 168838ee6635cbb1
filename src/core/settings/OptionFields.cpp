// The options' defaults as an OptionInfo, the fixed date given.
#include "core/settings/OptionFields.h"

namespace fareboard {

OptionInfo defaultOptionInfo(const QString& fixedDate) {
    OptionInfo info;
    for (size_t i = 0; i < info.size(); ++i) {
        info[i].number = kOptionFields[i].defaultValue;
    }
    info[size_t(optionField("Label10"))].text = fixedDate;
    return info;
}

} // namespace fareboard
