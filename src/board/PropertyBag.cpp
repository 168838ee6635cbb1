/*
 * Named values looked up and stored in one map, which reading never changes.
 */
#include "board/PropertyBag.h"

namespace fareboard {

QVariant MapPropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const {
    return m_values.value(name, defaultValue);
}

void MapPropertyBag::WriteProperty(const QString& name, const QVariant& value,
                                   const QVariant& defaultValue) {
    if (value == defaultValue) {
        // Without this, an earlier non-default value would still be read back.
        m_values.remove(name);
    } else {
        m_values.insert(name, value);
    }
}

} // namespace fareboard
