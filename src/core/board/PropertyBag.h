// PropertyBag: the properties a display element persists by name, each with its default.
#pragma once

#include "core/platform/OleColor.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <limits>

namespace fareboard {

// Properties of a display element persisted by name, each with a default that stands for an
// absent key: reading an absent key gives the default, and writing a default value removes the
// key, so only what differs from the default is kept.
class PropertyBag {
public:
    virtual ~PropertyBag() = default;
    virtual QVariant ReadProperty(const QString& name, const QVariant& defaultValue) const = 0;
    virtual void WriteProperty(const QString& name, const QVariant& value,
                               const QVariant& defaultValue) = 0;
};

// A property bag held in memory.
class MapPropertyBag : public PropertyBag {
public:
    MapPropertyBag() = default;
    explicit MapPropertyBag(QVariantMap values) : m_values(std::move(values)) {}

    QVariant ReadProperty(const QString& name, const QVariant& defaultValue) const override;
    void WriteProperty(const QString& name, const QVariant& value,
                       const QVariant& defaultValue) override;

    const QVariantMap& values() const { return m_values; }
    bool contains(const QString& name) const { return m_values.contains(name); }
    void set(const QString& name, const QVariant& value) { m_values.insert(name, value); }

private:
    QVariantMap m_values;
};

// A persisted whole number of type T; anything that is not one of T's values (a text, a
// number out of range) falls back to the default.
template <typename T> T readSigned(const PropertyBag& bag, const QString& key, T defaultValue) {
    bool ok = false;
    const qlonglong value = bag.ReadProperty(key, qlonglong(defaultValue)).toLongLong(&ok);
    return ok && value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max()
               ? T(value)
               : defaultValue;
}

// A persisted colour, which may have been stored as a signed or an unsigned 32-bit value.
OleColor readColour(const PropertyBag& bag, const QString& key, OleColor defaultValue);

} // namespace fareboard
