// The date and time as the ticket carries them.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace fareboard {

// The system date and time as the ticket carries them: month-day-year ("03-15-2008") and
// 24-hour time ("09:05:30").
inline QString ticketDateText(const QDate& date) {
    return date.toString(QStringLiteral("MM-dd-yyyy"));
}

inline QString ticketTimeText(const QTime& time) {
    return time.toString(QStringLiteral("HH:mm:ss"));
}

} // namespace fareboard
