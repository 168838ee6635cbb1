// The formatting of a cell's value into positions: zero mode, shift and zero filling.
#include "core/digits/DigitText.h"

#include <algorithm>
#include <cmath>

namespace fareboard {

DegitValue applyZeroMode(const DegitValue& value, int16_t zeroMode) {
    DegitValue zero = 0;
    DegitValue blank = QString();
    switch (zeroMode) {
    case 0:
        return value.equalsNumber(0) || value.equalsEmptyText() ? blank : value;
    case 1:
        return value.equalsNumber(0) || value.equalsEmptyText() ? zero : value;
    case 2:
        if (value.equalsNumber(-1)) {
            return zero;
        }
        return value.equalsNumber(0) ? blank : value;
    case 3:
        return value.equalsNumber(-1) || value.equalsNumber(0) || value.equalsEmptyText() ? zero
                                                                                          : value;
    default:
        return value;
    }
}

namespace {

// At least `digits` digits with leading zeros, the sign in front; fractions are rounded half
// away from zero first, and a result of zero carries no sign.
// A number, then its width, as QString::arg takes them.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
QString zeroFilled(double number, int digits) {
    const double rounded = std::round(number);
    QString text = QString::number(std::fabs(rounded), 'f', 0);
    if (text.size() < digits) {
        text.prepend(QString(digits - text.size(), u'0'));
    }
    return rounded < 0 ? u'-' + text : text;
}

} // namespace

QString formatDigitText(const DegitValue& value, const DigitSettings& settings) {
    const DegitValue shown = applyZeroMode(value, settings.zeroMode);
    QString text = shown.text();
    if (settings.fillZero > 0) {
        if (const std::optional<double> number = shown.number()) {
            text = zeroFilled(*number, settings.fillZero);
        }
    }
    if (settings.shift > 0) {
        text.append(QString(settings.shift, u' '));
    }
    return text;
}

DigitLayers digitLayers(const DegitValue& value, const DigitSettings& settings) {
    const int positions = std::max<int>(0, settings.keta);
    DigitLayers layers;
    layers.unlit = QString(positions, u'8');
    layers.lit = formatDigitText(value, settings).right(positions);
    layers.firstLitPosition = positions - int(layers.lit.size());
    return layers;
}

} // namespace fareboard
