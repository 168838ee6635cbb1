/*
 * Holds the fixed table that ties each key name of the remote to its caption and panel control.
 * The whole table can be listed in order, or one row looked up by name, as happens when a press
 * arrives.
 */
#include "core/remote/RemoteKeys.h"

#include <array>

namespace fareboard {

namespace {

// The array size must equal the number of rows: a larger one would leave a last key with an empty
// name, which a press without a key name would then match. Names are put into JSON unescaped, so
// they must need no escaping.
const std::array<RemoteKey, 23> kKeys{{
    {"0", QStringLiteral("0"), PanelControl::Key0},
    {"1", QStringLiteral("1"), PanelControl::Key1},
    {"2", QStringLiteral("2"), PanelControl::Key2},
    {"3", QStringLiteral("3"), PanelControl::Key3},
    {"4", QStringLiteral("4"), PanelControl::Key4},
    {"5", QStringLiteral("5"), PanelControl::Key5},
    {"6", QStringLiteral("6"), PanelControl::Key6},
    {"7", QStringLiteral("7"), PanelControl::Key7},
    {"8", QStringLiteral("8"), PanelControl::Key8},
    {"9", QStringLiteral("9"), PanelControl::Key9},
    {"route", QStringLiteral("系統"), PanelControl::RouteKey},
    {"section", QStringLiteral("区間"), PanelControl::SectionKey},
    {"reset", QStringLiteral("リセット"), PanelControl::Reset},
    {"back", QStringLiteral("データ戻し"), PanelControl::DataBack},
    {"forward", QStringLiteral("データ送り"), PanelControl::DataForward},
    {"erase", QStringLiteral("表示消去"), PanelControl::DisplayErase},
    {"announce-back", QStringLiteral("戻し"), PanelControl::TapeBack},
    {"announce-next", QStringLiteral("送り"), PanelControl::TapeNext},
    {"announce-stop", QStringLiteral("■"), PanelControl::TapeStop},
    {"backlight-off", QStringLiteral("OFF"), PanelControl::BacklightOff},
    {"backlight-on1", QStringLiteral("ON1"), PanelControl::BacklightOn1},
    {"backlight-on2", QStringLiteral("ON2"), PanelControl::BacklightOn2},
    {"run", QStringLiteral("自動運行"), PanelControl::TripRunKey},
}};

} // namespace

// The span points into the static table, so it stays valid while the program runs.
std::span<const RemoteKey> remoteKeys() {
    return kKeys;
}

// Names are compared byte for byte, so "Route" does not find "route".
std::optional<RemoteKey> remoteKeyNamed(QByteArrayView name) {
    for (const RemoteKey& key : kKeys) {
        if (key.name == name) {
            return key;
        }
    }
    return std::nullopt;
}

} // namespace fareboard
