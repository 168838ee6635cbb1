// DegitValue: the loose comparisons, the reading of numbers and the stored form of a cell's value.
#include "core/digits/DegitValue.h"

#include <QStringView>

#include <climits>
#include <cmath>

namespace fareboard {

namespace {

// How many ASCII digits the text has from `from` on.
qsizetype digitsFrom(QStringView text, qsizetype from) {
    qsizetype end = from;
    while (end < text.size() && text[end] >= u'0' && text[end] <= u'9') {
        ++end;
    }
    return end - from;
}

// Whether `from` holds a sign; steps over it.
void skipSign(QStringView text, qsizetype& from) {
    if (from < text.size() && (text[from] == u'+' || text[from] == u'-')) {
        ++from;
    }
}

// An optional sign, digits with an optional decimal point (at least one digit on either side),
// and an optional exponent of at least one digit; read by hand, as a regular expression would
// bring its engine into every start for a few characters.
bool isDecimalNumber(QStringView text) {
    qsizetype at = 0;
    skipSign(text, at);
    const qsizetype whole = digitsFrom(text, at);
    at += whole;
    qsizetype fraction = 0;
    if (at < text.size() && text[at] == u'.') {
        fraction = digitsFrom(text, ++at);
        at += fraction;
    }
    if (whole == 0 && fraction == 0) {
        return false;
    }
    if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
        skipSign(text, ++at);
        const qsizetype exponent = digitsFrom(text, at);
        if (exponent == 0) {
            return false;
        }
        at += exponent;
    }
    return at == text.size();
}

} // namespace

std::optional<double> readNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (!isDecimalNumber(trimmed)) {
        return std::nullopt;
    }
    bool ok = false;
    const double number = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

namespace {

// Plain decimal form of a real number: no exponent, no trailing zeros.
QString realText(double real) {
    if (!std::isfinite(real)) {
        return QString::number(real);
    }
    QString text = QString::number(real, 'f', 15);
    while (text.endsWith(u'0')) {
        text.chop(1);
    }
    if (text.endsWith(u'.')) {
        text.chop(1);
    }
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

} // namespace

std::optional<double> DegitValue::number() const {
    switch (m_kind) {
    case Kind::Whole:
        return static_cast<double>(m_whole);
    case Kind::Real:
        return m_real;
    case Kind::Text:
        return readNumber(m_text);
    case Kind::Empty:
        break;
    }
    return std::nullopt;
}

QString DegitValue::text() const {
    switch (m_kind) {
    case Kind::Whole:
        return QString::number(m_whole);
    case Kind::Real:
        return realText(m_real);
    case Kind::Text:
        return m_text;
    case Kind::Empty:
        break;
    }
    return {};
}

bool DegitValue::equalsNumber(double number) const {
    if (m_kind == Kind::Empty) {
        return number == 0.0;
    }
    const std::optional<double> own = this->number();
    return own && *own == number;
}

bool DegitValue::equalsEmptyText() const {
    return m_kind == Kind::Empty || (m_kind == Kind::Text && m_text.isEmpty());
}

bool DegitValue::operator==(const DegitValue& other) const {
    if (m_kind != other.m_kind) {
        return false;
    }
    switch (m_kind) {
    case Kind::Whole:
        return m_whole == other.m_whole;
    case Kind::Real:
        return m_real == other.m_real;
    case Kind::Text:
        return m_text == other.m_text;
    case Kind::Empty:
        break;
    }
    return true;
}

QVariant DegitValue::toVariant() const {
    switch (m_kind) {
    case Kind::Whole:
        return QVariant(qlonglong(m_whole));
    case Kind::Real:
        return QVariant(m_real);
    case Kind::Text:
        return QVariant(m_text);
    case Kind::Empty:
        break;
    }
    return {};
}

DegitValue DegitValue::fromVariant(const QVariant& variant) {
    switch (variant.typeId()) {
    case QMetaType::UnknownType:
        return {};
    case QMetaType::Bool:
        // A Boolean persisted by hand shows as its numeric form, -1 or 0.
        return variant.toBool() ? -1 : 0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return variant.toLongLong();
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return variant.toULongLong() > quint64(LLONG_MAX) ? DegitValue(variant.toDouble())
                                                          : DegitValue(variant.toLongLong());
    case QMetaType::Float:
    case QMetaType::Double:
        return variant.toDouble();
    default:
        break;
    }
    return variant.isNull() ? DegitValue() : DegitValue(variant.toString());
}

} // namespace fareboard
