// TripPanel: what an automatic run asks of the control panel.
#pragma once

#include <optional>

namespace fareboard {

// The two presses a run makes, as the driver makes them.
enum class TripPress {
    Announce, // "送り": the next announcement, which steps the fares when its row says so
    Data,     // "データ送り"
};

// What an automatic run needs of the control panel: where the route stands and the driver's
// two forward controls. The panel tells the run itself when its row changes.
class TripPanel {
public:
    virtual ~TripPanel() = default;
    // Whether a press would be taken now: a route is shown, the driving controls react and no
    // command of the panel is running (a modal box, a sound played to its end).
    virtual bool takesPresses() const = 0;
    // The current row, from 0, and the route's row count (0: no route).
    virtual int currentRow() const = 0;
    virtual int rowCount() const = 0;
    // What "送り" would do now: none when the announcements cannot be used or none is left;
    // otherwise whether that announcement steps the fares.
    virtual std::optional<bool> nextAnnouncementSteps() const = 0;
    // Presses the control as its key does; returns once the command has ended.
    virtual void drive(TripPress press) = 0;
};

} // namespace fareboard
