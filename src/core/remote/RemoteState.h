#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

namespace fareboard {

// What the remote tells of the board and the panel: the route, the stop shown, the 40 fare
// cells as they light, the stop name, the keypad's readout and which keys can be pressed now.
struct RemoteBoardState {
    static constexpr size_t kCells = 40;

    QString route;                     // the route set, as keyed ("" before any)
    int section = 0;                   // the section it was set at (0 before any)
    int stop = 0;                      // the row of the route shown, from 1 (0 before any route)
    int stops = 0;                     // the route's rows
    QString stopName;                  // as the board shows it: "" while erased
    std::array<QString, kCells> cells; // what cell n + 1 lights ("" when dark)
    QString keyedRoute;                // the keypad's readout: route and section keyed
    QString keyedSection;
    bool keyingRoute = false; // the digits go to the route (else to the section)
    bool keypad = true;       // the keypad is the entry frame in front (else the digit wheels)
    bool erased = false;      // "表示消去"
    int backlight = 0;        // 0 OFF, 1 ON1, 2 ON2
    bool lateNight = false;
    bool running = false;        // the automatic run is running or paused
    std::vector<bool> pressable; // for each of remoteKeys(), whether a press would click it

    bool operator==(const RemoteBoardState&) const = default;
};

// The state as the JSON interface gives it (UTF-8, one object, see the README).
QByteArray stateJson(const RemoteBoardState& state);

} // namespace fareboard
