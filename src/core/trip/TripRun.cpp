// TripRun: the automatic run's clock, its two moments at each stop and the presses it makes.
#include "core/trip/TripRun.h"

#include "core/platform/Clock.h"
#include "core/trip/RunTimer.h"
#include "core/trip/TripPanel.h"

#include <QDateTime>

#include <algorithm>

namespace fareboard {

namespace {

constexpr qint64 kMsPerSecond = 1000;

qint64 msOf(int seconds) {
    return qint64{seconds} * kMsPerSecond;
}

// Real milliseconds until a trip time, rounded up so that the call never comes early.
qint64 realMsUntil(qint64 tripWaitMs, qint64 speed) {
    return tripWaitMs <= 0 ? 0 : (tripWaitMs + speed - 1) / speed;
}

} // namespace

TripRun::TripRun(TripPanel& panel, RunTimer& timer, Clock& clock)
    : m_panel(panel), m_timer(timer), m_clock(clock) {}

TripRun::~TripRun() {
    m_timer.cancel();
}

std::optional<TripRun::Refusal> TripRun::start(std::vector<StopTime> times, bool followWall) {
    const int rows = m_panel.rowCount();
    if (rows <= 0) {
        return Refusal::NoRoute;
    }
    if (!times.empty() && times.size() != size_t(rows)) {
        return Refusal::TimetableRows;
    }
    const int row = m_panel.currentRow();
    if (row >= rows - 1) {
        return Refusal::AtLastStop;
    }
    m_times = std::move(times);
    m_followWall = followWall && timetabled();
    m_frozenAtMs.reset();
    m_state = State::Running;
    m_ended = Ended::None;
    m_leftStart = false;
    if (timetabled()) {
        const qint64 lead = std::min(arrivalMs(row), departureMs(row) - kLeadMs);
        const qint64 startMs = m_followWall ? wallTripMs(departureMs(row)) : lead;
        anchor(startMs);
        enterRow(row, startMs);
        m_arrivalAtMs = std::max(startMs, lead);
    } else {
        anchor(0);
        enterRow(row, 0);
        m_arrivalAtMs = 0;
    }
    schedule();
    notify();
    return std::nullopt;
}

// The wall clock as a time of the trip's service day: of yesterday's day for a trip that runs
// past midnight, today's, or tomorrow's when today's departure has gone.
qint64 TripRun::wallTripMs(qint64 departureMs) const {
    const qint64 now = m_clock.now().time().msecsSinceStartOfDay();
    for (const qint64 candidate : {now + kDayMs, now}) {
        if (candidate <= departureMs) {
            return candidate;
        }
    }
    return now - kDayMs;
}

void TripRun::pause() {
    if (m_state != State::Running) {
        return;
    }
    if (!m_frozenAtMs) {
        freeze(tripMs());
    }
    m_state = State::Paused;
    m_followWall = false;
    m_timer.cancel();
    notify();
}

void TripRun::resume() {
    if (m_state != State::Paused) {
        return;
    }
    m_state = State::Running;
    if (!m_pressing) {
        thaw();
        schedule();
    }
    notify();
}

void TripRun::setSpeed(int speed) {
    const auto chosen = std::find_if(kSpeeds.rbegin(), kSpeeds.rend(),
                                     [speed](int offered) { return offered <= speed; });
    const int next = chosen == kSpeeds.rend() ? kSpeeds.front() : *chosen;
    if (!m_frozenAtMs) {
        anchor(tripMs());
    }
    m_speed = next;
    m_followWall = false;
    schedule();
    notify();
}

void TripRun::setIntervalSeconds(int seconds) {
    m_intervalSeconds = std::clamp(seconds, kMinIntervalSeconds, kMaxIntervalSeconds);
    notify();
}

qint64 TripRun::tripMs() const {
    if (m_frozenAtMs) {
        return *m_frozenAtMs;
    }
    return m_anchorTripMs + (m_timer.elapsedMs() - m_anchorRealMs) * effectiveSpeed();
}

std::optional<TripRun::NextStop> TripRun::nextStop() const {
    if (m_state == State::Stopped) {
        return std::nullopt;
    }
    if (!m_arrived) {
        return NextStop{m_row, m_arrivalAtMs};
    }
    if (m_row + 1 >= m_panel.rowCount()) {
        return std::nullopt;
    }
    const qint64 at =
        timetabled() ? arrivalMs(m_row + 1) : m_departureAtMs + msOf(m_intervalSeconds) / 2;
    return NextStop{m_row + 1, at};
}

std::optional<TripRun::Due> TripRun::nextDue() const {
    if (!m_arrived) {
        return Due{Event::Arrival, m_arrivalAtMs};
    }
    if (m_row + 1 < m_panel.rowCount()) {
        return Due{Event::Departure, m_departureAtMs};
    }
    return std::nullopt;
}

void TripRun::schedule() {
    if (m_state != State::Running || m_pressing) {
        return;
    }
    const std::optional<Due> due = nextDue();
    if (!due) {
        end(Ended::AtLastStop);
        return;
    }
    const qint64 wait = realMsUntil(due->atMs - tripMs(), effectiveSpeed());
    m_timer.callAfter(wait, [this] { onTimer(); });
}

// A call that comes while a press runs (a modal box inside it lets the event loop run) does
// nothing: the press schedules the next step when it has ended.
void TripRun::onTimer() {
    if (m_state != State::Running || m_pressing) {
        return;
    }
    const std::optional<Due> due = nextDue();
    if (!due || due->atMs > tripMs()) {
        schedule();
        return;
    }
    if (due->event == Event::Arrival && !announcesOnArrival()) {
        m_arrived = true;
        schedule();
        notify();
        return;
    }
    // The trip waits at this moment until the panel takes the press.
    freeze(due->atMs);
    if (!m_panel.takesPresses()) {
        m_timer.callAfter(kRetryMs, [this] { onTimer(); });
        notify();
        return;
    }
    m_pressing = true;
    const int row = m_row;
    if (due->event == Event::Arrival) {
        arrive();
    } else {
        depart();
    }
    m_pressing = false;
    if (due->event == Event::Departure && m_row == row && m_state == State::Running) {
        // The panel took no step after all: the trip waits at the stop and tries again.
        m_timer.callAfter(kRetryMs, [this] { onTimer(); });
        notify();
        return;
    }
    if (m_state == State::Running) {
        thaw();
        schedule();
    }
    notify();
}

bool TripRun::announcesOnArrival() const {
    const std::optional<bool> steps = m_panel.nextAnnouncementSteps();
    return steps && !*steps;
}

// On arrival, one announcement that does not step; a second one waits its gap.
void TripRun::arrive() {
    const int row = m_row;
    m_panel.drive(TripPress::Announce);
    if (m_row == row) {
        m_arrived = !announcesOnArrival();
        m_arrivalAtMs = *m_frozenAtMs + kAnnouncementGapMs;
    }
}

void TripRun::depart() {
    const int row = m_row;
    const std::optional<bool> steps = m_panel.nextAnnouncementSteps();
    m_panel.drive(steps && *steps ? TripPress::Announce : TripPress::Data);
    if (m_row == row && steps && *steps) {
        // The announcement did not step after all: the fares still leave the stop.
        m_panel.drive(TripPress::Data);
    }
}

void TripRun::rowChanged() {
    if (m_state == State::Stopped) {
        return;
    }
    const int row = m_panel.currentRow();
    if (row == m_row) {
        return;
    }
    m_leftStart = true;
    if (m_pressing) {
        enterRow(row, *m_frozenAtMs);
    } else {
        followManualStep(row);
        schedule();
    }
    notify();
}

// The clock moves to where the row the driver chose stands: not before the step to it, not
// past the step from it. Following the wall, the clock stays the wall's.
void TripRun::followManualStep(int row) {
    qint64 now = tripMs();
    if (timetabled() && !m_followWall) {
        const qint64 stepTo = row > 0 ? departureMs(row - 1) : now;
        const bool beyond = row + 1 < m_panel.rowCount() && now >= departureMs(row);
        if (now < stepTo || beyond) {
            now = row > 0 ? stepTo : std::min(arrivalMs(0), departureMs(0) - kLeadMs);
            setClock(now);
        }
    }
    enterRow(row, now);
}

// A row, then when it was entered: a private step its four callers name both for.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void TripRun::enterRow(int row, qint64 enteredAtMs) {
    m_row = row;
    m_arrived = false;
    if (timetabled()) {
        m_arrivalAtMs = arrivalMs(row);
        m_departureAtMs = departureMs(row);
        return;
    }
    const qint64 interval = msOf(m_intervalSeconds);
    m_arrivalAtMs = enteredAtMs + interval / 2;
    m_departureAtMs = enteredAtMs + interval;
}

void TripRun::end(Ended why) {
    if (m_state == State::Stopped) {
        return;
    }
    if (!m_frozenAtMs) {
        freeze(tripMs());
    }
    m_state = State::Stopped;
    m_ended = why;
    m_followWall = false;
    m_timer.cancel();
    notify();
}

qint64 TripRun::arrivalMs(int row) const {
    return msOf(m_times[size_t(row)].arrival);
}

qint64 TripRun::departureMs(int row) const {
    return msOf(m_times[size_t(row)].departure);
}

void TripRun::anchor(qint64 tripMs) {
    m_anchorTripMs = tripMs;
    m_anchorRealMs = m_timer.elapsedMs();
}

void TripRun::freeze(qint64 tripMs) {
    m_frozenAtMs = tripMs;
}

// The clock runs on from where it was held; following the wall, it is the wall's again.
void TripRun::thaw() {
    if (!m_frozenAtMs) {
        return;
    }
    if (!m_followWall) {
        anchor(*m_frozenAtMs);
    }
    m_frozenAtMs.reset();
}

void TripRun::setClock(qint64 tripMs) {
    if (m_frozenAtMs) {
        m_frozenAtMs = tripMs;
    } else {
        anchor(tripMs);
    }
}

void TripRun::notify() const {
    if (m_changed) {
        m_changed();
    }
}

} // namespace fareboard
