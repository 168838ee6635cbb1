// PropertyBag: display elements' properties kept by name, only where they differ from defaults.
#include "core/board/PropertyBag.h"

#include <limits>

namespace fareboard {

QVariant MapPropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const {
    return m_values.value(name, defaultValue);
}

void MapPropertyBag::WriteProperty(const QString& name, const QVariant& value,
                                   const QVariant& defaultValue) {
    if (value == defaultValue) {
        // Skipping the insert would not be enough: an earlier non-default value would stay under
        // the key and be read back.
        m_values.remove(name);
    } else {
        m_values.insert(name, value);
    }
}

OleColor readColour(const PropertyBag& bag, const QString& key, OleColor defaultValue) {
    bool ok = false;
    const qlonglong value = bag.ReadProperty(key, qlonglong(defaultValue)).toLongLong(&ok);
    // The 64-bit read leaves room for both 32-bit ranges, so the bounds run from the signed
    // minimum to the unsigned maximum.
    if (!ok || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<uint32_t>::max()) {
        return defaultValue;
    }
    // Modulo 2^32, a stored -1 and a stored 4294967295 both become 0xFFFFFFFF.
    return OleColor(uint32_t(value));
}

} // namespace fareboard
