// FakeSoundPlayer: a recording stand-in for the operation sounds.
#pragma once

#include "core/sound/SoundPlayer.h"

#include <QList>

#include <functional>

namespace fareboard::test {

class CallLog;

// Records every play and close instead of sounding; an optional callback runs during a play.
class FakeSoundPlayer : public SoundPlayer {
public:
    struct Play {
        QString path;
        QString channel;
        int16_t sync = 0;
        int16_t waitMs = 0;
        bool operator==(const Play&) const = default;
    };

    explicit FakeSoundPlayer(CallLog* log = nullptr) : m_log(log) {}

    void SndPlay(const QString& path, const QString& channel, int16_t sync,
                 int16_t waitMs) override;
    void SndCloseAll() override;

    const QList<Play>& plays() const { return m_plays; }
    int closeAllCount() const { return m_closeAll; }
    void clear() { m_plays.clear(); }
    void setDuringPlay(std::function<void(const Play&)> callback) {
        m_duringPlay = std::move(callback);
    }

private:
    CallLog* m_log;
    QList<Play> m_plays;
    int m_closeAll = 0;
    std::function<void(const Play&)> m_duringPlay;
};

} // namespace fareboard::test
