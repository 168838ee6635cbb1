// PropertyBag: the properties a display element persists by name, each with its default.
#pragma once

#include "core/digits/DegitValue.h"
#include "core/platform/OleColor.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>
#include <limits>
#include <type_traits>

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

// An element's table of stored properties is one walk over them, each named with its key, its
// member and its default; these walk it to read from a bag and to write into one. The types an
// element keeps: colours, 16- and 32-bit whole numbers, Booleans and a digit value.
template <class T>
concept StoredPropertyType = std::same_as<T, OleColor> || std::same_as<T, int16_t> ||
    std::same_as<T, int32_t> || std::same_as<T, bool> || std::same_as<T, DegitValue>;

// Gives each property its default: the values of a new element.
class PropertyDefaults {
public:
    template <StoredPropertyType T>
    void operator()(const QString&, T& value, const std::type_identity_t<T>& defaultValue) {
        value = defaultValue;
    }
};

// Sets each property from the bag: an absent key, or a value that is not one of the property's
// type, gives its default.
class PropertyReader {
public:
    explicit PropertyReader(const PropertyBag& bag) : m_bag(bag) {}

    template <StoredPropertyType T>
    void operator()(const QString& key, T& value, const std::type_identity_t<T>& defaultValue) {
        if constexpr (std::same_as<T, OleColor>) {
            value = readColour(m_bag, key, defaultValue);
        } else if constexpr (std::same_as<T, bool>) {
            value = m_bag.ReadProperty(key, defaultValue).toBool();
        } else if constexpr (std::same_as<T, DegitValue>) {
            value = DegitValue::fromVariant(m_bag.ReadProperty(key, defaultValue.toVariant()));
        } else {
            value = readSigned<T>(m_bag, key, defaultValue);
        }
    }

private:
    const PropertyBag& m_bag;
};

// Puts each property into the bag, removing the key of one that holds its default.
class PropertyWriter {
public:
    explicit PropertyWriter(PropertyBag& bag) : m_bag(bag) {}

    template <StoredPropertyType T>
    void operator()(const QString& key, const T& value,
                    const std::type_identity_t<T>& defaultValue) {
        m_bag.WriteProperty(key, stored(value), stored(defaultValue));
    }

private:
    template <class T> static QVariant stored(const T& value) {
        if constexpr (std::same_as<T, OleColor>) {
            return qlonglong(value);
        } else if constexpr (std::same_as<T, bool>) {
            return value;
        } else if constexpr (std::same_as<T, DegitValue>) {
            return value.toVariant();
        } else {
            return int(value);
        }
    }

    PropertyBag& m_bag;
};

} // namespace fareboard
