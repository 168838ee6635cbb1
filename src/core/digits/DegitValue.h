// DegitValue: the value a digit element shows, with the element's loose rules.
#pragma once

#include <QString>
#include <QVariant>

#include <concepts>
#include <cstdint>
#include <optional>

namespace fareboard {

// The value a digit element shows: never set (empty), a whole number, a real number or a text.
// Comparisons follow the element's loose rules: a text that reads as a number compares as
// that number, and a value that was never set equals both 0 and the empty text.
class DegitValue {
public:
    enum class Kind { Empty, Whole, Real, Text };

    DegitValue() = default;
    template <std::integral T>
    requires(!std::same_as<T, bool>) DegitValue(T whole)
        : m_kind(Kind::Whole), m_whole(static_cast<long long>(whole)) {}
    template <std::floating_point T>
    DegitValue(T real) : m_kind(Kind::Real), m_real(static_cast<double>(real)) {}
    DegitValue(QString text) : m_kind(Kind::Text), m_text(std::move(text)) {}
    DegitValue(const char* utf8) : DegitValue(QString::fromUtf8(utf8)) {}

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Kind::Empty; }
    bool isText() const { return m_kind == Kind::Text; }

    // The number this value reads as: a number itself, or a text such as "0", " 12", "-1.5".
    // The empty text, any other text and a never-set value read as no number.
    std::optional<double> number() const;
    // Plain decimal text (minus sign in front when negative); "" when never set.
    QString text() const;

    // The element's comparisons: equals 0 / equals -1 compare numbers, equals the empty text
    // compares texts (no number has an empty decimal text).
    bool equalsNumber(double number) const;
    bool equalsEmptyText() const;

    // Exact identity (same kind, same content), for tests and change checks.
    bool operator==(const DegitValue& other) const;

    // Persistence form: invalid QVariant, qlonglong, double or QString.
    QVariant toVariant() const;
    static DegitValue fromVariant(const QVariant& variant);

private:
    Kind m_kind = Kind::Empty;
    long long m_whole = 0;
    double m_real = 0.0;
    QString m_text;
};

// Whether a text reads as a number, and which: optional sign, digits with an optional
// decimal point, an optional exponent, surrounding spaces allowed.
std::optional<double> readNumber(const QString& text);

} // namespace fareboard
