// ChimeiScroll: the scroll of a long stop name as a state machine in virtual time.
#pragma once

#include <QtGlobal>

#include <cstdint>
#include <optional>

namespace fareboard {

// The pace of the scroll, as the display's properties hold it.
struct ChimeiPace {
    // Step of one move, in 1/200 pixel.
    int16_t speed = 5;
    // Pause before every pass, in milliseconds.
    int32_t startWait = 1500;
};

// The scroll of a long stop name in virtual time: moves at a fixed rate of kMovesPerSecond,
// each Speed / 200 pixel upward, the position kept as a real number so that small steps add
// up. A pass ends when the strip's lower edge has risen a frame height above the window; the
// strip then goes just below the window and pauses before the next pass.
//
// The owner asks it to catch up to the time now (advance) whenever a timer fires, and before
// the pace changes, so that a change acts from the next move or pause.
class ChimeiScroll {
public:
    static constexpr int kMovesPerSecond = 1000;
    static constexpr int kMoveMs = 1000 / kMovesPerSecond;

    enum class Phase { Idle, FirstPause, Pause, Moving };

    // The strip's extent for the pass check, read at every move.
    struct Extent {
        int stripHeight = 0;
        int frameHeight = 0;
    };

    // Starts a scroll of the strip standing at `top`: the first pause begins at `now`. The time
    // comes first, as in advance, and the position apart from it, so neither takes the other's
    // place.
    void start(qint64 now, const ChimeiPace& pace, int top);
    // Ends the scroll.
    void stop() { m_phase = Phase::Idle; }

    // The thread that drives the scroll is held from `now` (a sound played to its end): the
    // strip stands still until resume, then carries on from where it stood, every move and
    // pause later by the time held, rather than catching up all at once.
    void hold(qint64 now);
    void resume(qint64 now);
    bool isHeld() const { return m_heldSince.has_value(); }

    // Runs every pause end and move due by `now`. Returns true when anything happened, so
    // that the strip is put at top() again. At the end of the first pause a Speed of 0
    // becomes 1, written back into the pace.
    bool advance(qint64 now, ChimeiPace& pace, const Extent& extent);

    bool isRunning() const { return m_phase != Phase::Idle; }
    Phase phase() const { return m_phase; }
    bool isPausing() const { return m_phase == Phase::FirstPause || m_phase == Phase::Pause; }
    // The time the current pause ends (meaningful while pausing).
    qint64 pauseEnd() const { return m_pauseEnd; }
    // The strip's top, the real position rounded to whole pixels.
    int top() const { return m_top; }
    double position() const { return m_position; }

private:
    void pause(qint64 from, const ChimeiPace& pace);
    void move(const ChimeiPace& pace, const Extent& extent, qint64 at);

    Phase m_phase = Phase::Idle;
    double m_position = 0.0;
    int m_top = 0;
    qint64 m_pauseEnd = 0;
    // Time of the next move while moving.
    qint64 m_nextMove = 0;
    std::optional<qint64> m_heldSince;
};

} // namespace fareboard
