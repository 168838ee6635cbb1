// JsonFields: each field read for its type and bounds, a refusal naming the field's path.
#include "core/ticket/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace fareboard {

// Checks one JSON object against the names and bounds its caller gives, and hands out its fields
// as plain values. The constructor settles that the value is an object without unknown names; the
// getters then look fields up by key, in whatever order the caller likes. Getters for fields that
// must be there go through required, and the forms with an absent value ask has first. Each
// refusal ends in refuseField, which throws, so the code after a failed check is not reached and
// the first fault ends the reading.
void refuseField(JsonFieldFault fault, QString detail) {
    throw JsonFieldError{fault, std::move(detail)};
}

JsonFields::JsonFields(const QJsonValue& value, QString path,
                       std::initializer_list<const char*> allowed)
    : m_path(std::move(path)) {
    // Tested before toObject, which turns any other value into an empty object and would hide the
    // wrong type.
    if (!value.isObject()) {
        refuseField(JsonFieldFault::WrongType, m_path + QStringLiteral(" is not an object"));
    }
    m_object = value.toObject();
    for (auto it = m_object.begin(); it != m_object.end(); ++it) {
        // A misspelt optional field is caught here; otherwise has would report the right name as
        // absent and the default would be taken silently.
        const bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* name) {
            return it.key() == QLatin1String(name);
        });
        if (!known) {
            refuseField(JsonFieldFault::UnknownField, where(it.key()));
        }
    }
}

QString JsonFields::where(const QString& key) const {
    // Path "elements[3]" and key "font" give "elements[3].font"; at the root the key stands alone,
    // without a leading dot.
    return m_path.isEmpty() ? key : m_path + u'.' + key;
}

bool JsonFields::has(const char* key) const {
    // A field set to null counts as present, so it meets the type check of its getter instead of
    // taking the absent value.
    return m_object.contains(QLatin1String(key));
}

QJsonValue JsonFields::required(const char* key) const {
    if (!has(key)) {
        refuseField(JsonFieldFault::MissingField, where(QLatin1String(key)));
    }
    return m_object.value(QLatin1String(key));
}

int JsonFields::integer(const char* key, int min, int max) const {
    const QJsonValue value = required(key);
    const double number = value.toDouble();
    if (!value.isDouble() || !std::isfinite(number) || std::floor(number) != number) {
        refuseField(JsonFieldFault::WrongType,
                    where(QLatin1String(key)) + QStringLiteral(" is not a whole number"));
    }
    // Both bounds are included and are ints themselves, so the conversion to int below cannot
    // overflow.
    if (number < min || number > max) {
        refuseField(JsonFieldFault::OutOfRange, QStringLiteral("%1 is %2, not %3 … %4")
                                                    .arg(where(QLatin1String(key)))
                                                    .arg(number)
                                                    .arg(min)
                                                    .arg(max));
    }
    return int(number);
}

int JsonFields::integer(const char* key, int min, int max, int absent) const {
    // The absent value is returned unchecked, so it may lie outside min … max to mark a missing
    // field.
    return has(key) ? integer(key, min, max) : absent;
}

QString JsonFields::text(const char* key, int maxChars) const {
    const QJsonValue value = required(key);
    if (!value.isString()) {
        refuseField(JsonFieldFault::WrongType,
                    where(QLatin1String(key)) + QStringLiteral(" is not a text"));
    }
    QString result = value.toString();
    if (result.size() > maxChars) {
        refuseField(JsonFieldFault::OutOfRange, QStringLiteral("%1 is longer than %2 characters")
                                                    .arg(where(QLatin1String(key)))
                                                    .arg(maxChars));
    }
    return result;
}

QString JsonFields::text(const char* key, int maxChars, const QString& absent) const {
    return has(key) ? text(key, maxChars) : absent;
}

QString JsonFields::line(const char* key, int maxChars) const {
    QString result = text(key, maxChars);
    // Tab and line breaks are below 0x20 and are refused; a space, 0x20, passes.
    if (std::any_of(result.begin(), result.end(), [](QChar c) { return c.unicode() < 0x20; })) {
        refuseField(JsonFieldFault::OutOfRange,
                    where(QLatin1String(key)) + QStringLiteral(" holds a control character"));
    }
    return result;
}

bool JsonFields::flag(const char* key, bool absent) const {
    if (!has(key)) {
        return absent;
    }
    const QJsonValue value = m_object.value(QLatin1String(key));
    if (!value.isBool()) {
        refuseField(JsonFieldFault::WrongType,
                    where(QLatin1String(key)) + QStringLiteral(" is not true or false"));
    }
    return value.toBool();
}

QRgb JsonFields::colour(const char* key, QRgb absent) const {
    if (!has(key)) {
        return absent;
    }
    // A longer text is refused here as OutOfRange; a shorter one, or one without the #, gets
    // UnknownValue below.
    const QString value = text(key, 7);
    bool ok = value.size() == 7 && value.startsWith(u'#');
    const uint rgb = ok ? QStringView(value).mid(1).toUInt(&ok, 16) : 0;
    if (!ok) {
        refuseField(JsonFieldFault::UnknownValue,
                    where(QLatin1String(key)) + QStringLiteral(" is not a colour \"#RRGGBB\""));
    }
    // The top byte is the alpha: "#FF8000" is read as 0xFF8000 and returned as 0xFFFF8000.
    return 0xFF000000U | rgb;
}

QJsonArray JsonFields::array(const char* key, int maxItems) const {
    const QJsonValue value = required(key);
    if (!value.isArray()) {
        refuseField(JsonFieldFault::WrongType,
                    where(QLatin1String(key)) + QStringLiteral(" is not a list"));
    }
    QJsonArray result = value.toArray();
    // Just the number of entries is checked; their types are left to the caller.
    if (result.size() > maxItems) {
        refuseField(JsonFieldFault::OutOfRange, QStringLiteral("%1 has more than %2 entries")
                                                    .arg(where(QLatin1String(key)))
                                                    .arg(maxItems));
    }
    return result;
}

} // namespace fareboard
