// The names assistive technology reports for the board's elements.
#pragma once

#include <QString>

// The names under which assistive technology reports the board's elements.
namespace fareboard::AccessibleNames {

inline const QString kStopName = QStringLiteral("停名");

// Fare cell n, after the numbered ticket whose fare it shows.
inline QString fareCell(int n) {
    return QStringLiteral("整理券 %1").arg(n);
}

} // namespace fareboard::AccessibleNames
