// TripRun: a trip that drives itself, stepping the panel at the timetable's times.
#pragma once

#include "core/trip/Timetable.h"

#include <QtGlobal>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace fareboard {

class Clock;
class RunTimer;
class TripPanel;

// The automatic run of a trip: at each stop's departure it presses what the driver would,
// "送り" when the next announcement steps the fares and "データ送り" otherwise; announcements
// that do not step (a welcome, a farewell) are pressed on arrival at a stop. A route without a
// timetable steps at a fixed interval. The trip's clock runs at a chosen speed, or follows the
// wall clock ("実時刻"), and waits while a press cannot be taken or is running: each step waits
// for the one before to end, and none are stored up. A step by hand moves the run on to the
// next stop's time. It stops by itself at the last stop.
class TripRun {
public:
    static constexpr std::array<int, 5> kSpeeds{1, 2, 5, 10, 60};
    static constexpr int kDefaultIntervalSeconds = 60;
    static constexpr int kMinIntervalSeconds = 5;
    static constexpr int kMaxIntervalSeconds = 3600;
    // How long before its first departure a timetabled run starts, in the trip's time: the
    // welcome has a moment before the bus leaves.
    static constexpr qint64 kLeadMs = 60'000;
    // Between two announcements that do not step, in the trip's time.
    static constexpr qint64 kAnnouncementGapMs = 15'000;
    // How often a step that the panel cannot take yet is tried again, in real time.
    static constexpr qint64 kRetryMs = 200;
    static constexpr qint64 kDayMs = qint64{24} * 3600 * 1000;

    enum class State { Stopped, Running, Paused };
    enum class Ended {
        None,       // never started, or running
        ByUser,     // stopped from the window or the key
        AtLastStop, // arrived
        RouteSet,   // a route setting began
        ProgramEnd, // the program is ending
    };
    enum class Refusal { NoRoute, AtLastStop, TimetableRows };

    // The stop the bus makes next and when, in the trip's time.
    struct NextStop {
        int row = 0;
        qint64 atMs = 0;
    };

    TripRun(TripPanel& panel, RunTimer& timer, Clock& clock);
    ~TripRun();
    TripRun(const TripRun&) = delete;
    TripRun& operator=(const TripRun&) = delete;

    // Starts from the panel's current row. times: the route's timetable, one per row; empty:
    // a step every interval. followWall: wait for the departure from the current row on the
    // wall clock and run at ×1 from there (timetabled runs only). None when it started.
    std::optional<Refusal> start(std::vector<StopTime> times, bool followWall);
    void stop() { end(Ended::ByUser); }
    void pause();
    void resume();

    int speed() const { return m_speed; }
    // One of kSpeeds; another value is taken as the nearest below it. Ends following the wall.
    void setSpeed(int speed);
    int intervalSeconds() const { return m_intervalSeconds; }
    // Bounded to kMinIntervalSeconds … kMaxIntervalSeconds; a running interval run keeps the
    // step it waits for and takes the new interval from the next.
    void setIntervalSeconds(int seconds);

    // The panel's reports: its row changed (by the run or by hand), a route setting began, the
    // program is ending.
    void rowChanged();
    void routeSettingStarted() { end(Ended::RouteSet); }
    void programEnding() { end(Ended::ProgramEnd); }

    State state() const { return m_state; }
    Ended ended() const { return m_ended; }
    bool timetabled() const { return !m_times.empty(); }
    bool followsWall() const { return m_followWall; }
    // Whether the run has left the stop it started from.
    bool hasLeftStart() const { return m_leftStart; }
    // The trip's clock, milliseconds from its service day's midnight (a timetabled run; before
    // the day's midnight when negative) or from the start (an interval run).
    qint64 tripMs() const;
    std::optional<NextStop> nextStop() const;

    // Called after every change of state, row or speed; the window shows the run with it.
    void setChanged(std::function<void()> changed) { m_changed = std::move(changed); }

private:
    enum class Event { Arrival, Departure };
    struct Due {
        Event event;
        qint64 atMs;
    };

    std::optional<Due> nextDue() const;
    void schedule();
    void onTimer();
    bool announcesOnArrival() const;
    void arrive();
    void depart();
    void enterRow(int row, qint64 enteredAtMs);
    void followManualStep(int row);
    void end(Ended why);
    qint64 wallTripMs(qint64 departureMs) const;
    qint64 arrivalMs(int row) const;
    qint64 departureMs(int row) const;
    void anchor(qint64 tripMs);
    void freeze(qint64 tripMs);
    void thaw();
    void setClock(qint64 tripMs);
    qint64 effectiveSpeed() const { return m_followWall ? 1 : m_speed; }
    void notify() const;

    TripPanel& m_panel;
    RunTimer& m_timer;
    Clock& m_clock;
    State m_state = State::Stopped;
    Ended m_ended = Ended::None;
    int m_speed = 1;
    int m_intervalSeconds = kDefaultIntervalSeconds;
    bool m_followWall = false;
    std::vector<StopTime> m_times;

    // The trip's clock: anchored at a trip time and a real time, or frozen at a trip time.
    qint64 m_anchorTripMs = 0;
    qint64 m_anchorRealMs = 0;
    std::optional<qint64> m_frozenAtMs;

    // The current row and its two moments.
    int m_row = 0;
    bool m_arrived = false;
    qint64 m_arrivalAtMs = 0;
    qint64 m_departureAtMs = 0;
    bool m_pressing = false;
    bool m_leftStart = false;

    std::function<void()> m_changed;
};

} // namespace fareboard
