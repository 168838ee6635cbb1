// ChimeiScroll: the scroll's moves, passes and pauses in virtual time.
#include "core/stopname/ChimeiScroll.h"

#include <algorithm>
#include <cmath>

namespace fareboard {

namespace {

// Whole-pixel tops stay within what a widget's geometry can hold; a strip beyond them is far
// out of sight either way (a negative Speed carries it downward without end).
constexpr double kTopLimit = 1 << 24;

int roundedTop(double position) {
    return int(std::lround(std::clamp(position, -kTopLimit, kTopLimit)));
}

} // namespace

void ChimeiScroll::start(qint64 now, const ChimeiPace& pace, int top) {
    // A scroll started while held is held from its start.
    if (m_heldSince) {
        m_heldSince = now;
    }
    m_position = top;
    m_top = top;
    m_phase = Phase::FirstPause;
    pause(now, pace);
}

// A negative pause is no pause.
void ChimeiScroll::pause(qint64 from, const ChimeiPace& pace) {
    m_pauseEnd = from + std::max<qint64>(0, pace.startWait);
}

void ChimeiScroll::hold(qint64 now) {
    if (!m_heldSince) {
        m_heldSince = now;
    }
}

void ChimeiScroll::resume(qint64 now) {
    if (!m_heldSince) {
        return;
    }
    const qint64 held = std::max<qint64>(0, now - *m_heldSince);
    m_heldSince.reset();
    m_pauseEnd += held;
    m_nextMove += held;
}

bool ChimeiScroll::advance(qint64 now, ChimeiPace& pace, const Extent& extent) {
    if (m_heldSince) {
        return false;
    }
    bool stepped = false;
    while (m_phase != Phase::Idle) {
        if (isPausing()) {
            if (now < m_pauseEnd) {
                break;
            }
            if (m_phase == Phase::FirstPause && pace.speed == 0) {
                pace.speed = 1;
            }
            m_phase = Phase::Moving;
            m_nextMove = m_pauseEnd;
            stepped = true;
            continue;
        }
        if (m_nextMove > now) {
            break;
        }
        move(pace, extent, m_nextMove);
        stepped = true;
    }
    return stepped;
}

void ChimeiScroll::move(const ChimeiPace& pace, const Extent& extent, qint64 at) {
    m_position -= pace.speed / 200.0;
    m_top = roundedTop(m_position);
    m_nextMove = at + kMoveMs;
    // The lower edge has risen a whole frame height above the window: the next pass starts
    // just below it, after a pause.
    if (qint64(m_top) + extent.stripHeight <= -qint64(extent.frameHeight)) {
        m_top = extent.frameHeight;
        m_position = extent.frameHeight;
        m_phase = Phase::Pause;
        pause(m_nextMove, pace);
    }
}

} // namespace fareboard
