#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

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

} // namespace fareboard
