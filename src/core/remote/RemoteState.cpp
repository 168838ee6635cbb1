/*
 * Turns a snapshot of the board into one compact JSON object, with the keypad's readout and the
 * pressable keys as nested objects. It keeps no state, and out-of-range or short input still gives
 * a complete object.
 */
#include "core/remote/RemoteState.h"

#include "core/remote/RemoteKeys.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace fareboard {

namespace {

// Indexed by RemoteBoardState::backlight, so the order must stay 0, 1, 2.
const std::array<QString, 3> kBacklightNames{QStringLiteral("OFF"), QStringLiteral("ON1"),
                                             QStringLiteral("ON2")};

} // namespace

QByteArray stateJson(const RemoteBoardState& state) {
    QJsonArray cells;
    // Dark cells go in as "" too, so the array keeps its 40 entries and entry n stays cell n + 1.
    for (const QString& cell : state.cells) {
        cells.append(cell);
    }
    QJsonObject keys;
    const std::span<const RemoteKey> all = remoteKeys();
    // The names and flags are paired by index, so pressable must follow the order of remoteKeys().
    // A key beyond its end is reported as false: with an empty vector every key is still listed,
    // none pressable.
    for (size_t i = 0; i < all.size(); ++i) {
        keys.insert(QString::fromLatin1(all[i].name),
                    i < state.pressable.size() && state.pressable[i]);
    }
    const QJsonObject readout{
        {QStringLiteral("route"), state.keyedRoute},
        {QStringLiteral("section"), state.keyedSection},
        {QStringLiteral("keying"),
         state.keyingRoute ? QStringLiteral("route") : QStringLiteral("section")},
        {QStringLiteral("entry"),
         state.keypad ? QStringLiteral("keypad") : QStringLiteral("wheels")},
    };
    // Keeps the lookup inside the table: -1 becomes 0, "OFF", and 5 becomes 2, "ON2".
    const int backlight = std::clamp(state.backlight, 0, int(kBacklightNames.size()) - 1);
    const QJsonObject object{
        {QStringLiteral("route"), state.route},
        {QStringLiteral("section"), state.section},
        {QStringLiteral("stop"), state.stop},
        {QStringLiteral("stops"), state.stops},
        {QStringLiteral("stopName"), state.stopName},
        {QStringLiteral("cells"), cells},
        {QStringLiteral("readout"), readout},
        {QStringLiteral("erased"), state.erased},
        {QStringLiteral("backlight"), kBacklightNames[size_t(backlight)]},
        {QStringLiteral("lateNight"), state.lateNight},
        {QStringLiteral("running"), state.running},
        {QStringLiteral("keys"), keys},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace fareboard
