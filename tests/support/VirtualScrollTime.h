// VirtualScrollTime: stop-name scroll time that moves only when the test says.
#pragma once

#include "core/stopname/ChimeiScrollTime.h"

namespace fareboard::test {

// Scroll time that moves only when the test says.
class VirtualScrollTime : public ChimeiScrollTime {
public:
    qint64 elapsedMs() const override { return m_ms; }
    void advance(qint64 ms) { m_ms += ms; }

private:
    qint64 m_ms = 0;
};

} // namespace fareboard::test
