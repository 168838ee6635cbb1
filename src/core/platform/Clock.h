// Clock: today's date and the time of day, as a service.
#pragma once

#include <QDateTime>

namespace fareboard {

// Today's date and the time of day, as a service: the program reads the system clock, tests
// set the time they need.
class Clock {
public:
    virtual ~Clock() = default;
    // The local date and time now.
    virtual QDateTime now() const = 0;
};

} // namespace fareboard
