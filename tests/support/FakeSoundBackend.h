// FakeSoundBackend: a recording sound backend.
#pragma once

#include "core/sound/SoundBackend.h"

#include <QMap>
#include <QSet>
#include <QStringList>

namespace fareboard::test {

class CallLog;

// Records the commands a sound backend gets, as "close 517S1", "open 517S1 waveaudio <path>",
// "stop 517S1", "play 517S1" or "play 517S1 wait", and keeps which aliases are open and which
// play. Every open succeeds except those of paths set to fail.
class FakeSoundBackend : public SoundBackend {
public:
    explicit FakeSoundBackend(CallLog& log) : m_log(log) {}

    void close(const QString& alias) override;
    bool open(const QString& alias, const QString& path, SoundDevice device) override;
    void stop(const QString& alias) override;
    void play(const QString& alias, bool wait) override;

    void failOpening(const QString& path) { m_failing.insert(path); }
    // The open aliases with their paths, as "517S1 <path>", marked " playing" when they play.
    QStringList channels() const;

private:
    CallLog& m_log;
    QSet<QString> m_failing;
    QMap<QString, QString> m_open;
    QSet<QString> m_playing;
};

} // namespace fareboard::test
