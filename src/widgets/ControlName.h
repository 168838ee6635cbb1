// The object name of a control of a control array, "Degit(7)".
#pragma once

#include <QLatin1String>
#include <QString>

namespace fareboard {

// The object name of the control with this index in a control array, "Degit(7)": the
// control's own name, as automation and tests find it.
inline QString controlName(const char* array, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

} // namespace fareboard
