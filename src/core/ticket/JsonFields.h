// A strict reader of JSON objects, field by field, for formats whose files people write by hand.
#pragma once

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace fareboard {

// Why a field was refused.
enum class JsonFieldFault {
    WrongType,    // not an object, a whole number, a text, true or false, or a list
    MissingField, // a required field is absent
    OutOfRange,   // a number, a text's length or a list's size beyond its bounds
    UnknownField, // a field the format does not name
    UnknownValue, // not one of the values the field takes
};

// The first field refused, by its path from the root ("elements[3].font") and what it holds.
struct JsonFieldError {
    JsonFieldFault fault;
    QString detail;
};

[[noreturn]] void refuseField(JsonFieldFault fault, QString detail);

// One value of a table of names a field takes ("left" for an alignment).
template <class Value> struct Named {
    const char16_t* name;
    Value value;
};

// One JSON object, read field by field: a field the format does not name, a value of the wrong
// type and a value out of its bounds are refused (JsonFieldError), never taken for something
// else. Nothing is converted: 1.5 is not a whole number, "1" is not a number.
class JsonFields {
public:
    // path is where the object lies in the file (empty for the root); allowed, every field the
    // object may have.
    JsonFields(const QJsonValue& value, QString path, std::initializer_list<const char*> allowed);

    QString where(const QString& key) const;
    bool has(const char* key) const;
    QJsonValue required(const char* key) const;

    // A whole number from min to max.
    int integer(const char* key, int min, int max) const;
    int integer(const char* key, int min, int max, int absent) const;
    // A text of at most maxChars UTF-16 units.
    QString text(const char* key, int maxChars) const;
    QString text(const char* key, int maxChars, const QString& absent) const;
    // A text on one line: no control characters.
    QString line(const char* key, int maxChars) const;
    bool flag(const char* key, bool absent) const;
    // "#RRGGBB", opaque.
    QRgb colour(const char* key, QRgb absent) const;
    // A list of at most maxItems entries.
    QJsonArray array(const char* key, int maxItems) const;

    // One of the names of a table.
    template <class Table> auto choice(const char* key, const Table& table) const {
        const QString value = text(key, 20);
        for (const auto& entry : table) {
            if (value == QStringView(entry.name)) {
                return entry.value;
            }
        }
        QStringList names;
        for (const auto& entry : table) {
            names.append(QString::fromUtf16(entry.name));
        }
        refuseField(JsonFieldFault::UnknownValue,
                    QStringLiteral("%1 is \"%2\", not one of %3")
                        .arg(where(QLatin1String(key)), value, names.join(QStringLiteral(", "))));
    }
    template <class Table, class Value>
    Value choice(const char* key, const Table& table, Value absent) const {
        return has(key) ? choice(key, table) : absent;
    }

private:
    QJsonObject m_object;
    QString m_path;
};

} // namespace fareboard
