// FakeSoundPlayer: plays and closes recorded.
#include "support/FakeSoundPlayer.h"

#include "support/CallLog.h"

namespace fareboard::test {

void FakeSoundPlayer::SndPlay(const QString& path, const QString& channel, int16_t sync,
                              int16_t waitMs) {
    const Play play{path, channel, sync, waitMs};
    // Recorded and logged before the callback runs, so the callback already finds this play in
    // both.
    m_plays.append(play);
    if (m_log) {
        // The shared log gets channel and path; sync and waitMs are kept in plays() alone.
        m_log->add(QStringLiteral("SndPlay %1 %2").arg(channel, path));
    }
    if (m_duringPlay) {
        m_duringPlay(play);
    }
}

void FakeSoundPlayer::SndCloseAll() {
    ++m_closeAll;
    if (m_log) {
        m_log->add(QStringLiteral("SndCloseAll"));
    }
}

} // namespace fareboard::test
