// FakeSoundBackend: a sound backend's commands recorded.
#include "support/FakeSoundBackend.h"

#include "support/CallLog.h"

namespace fareboard::test {

namespace {

QString deviceWord(SoundDevice device) {
    switch (device) {
    case SoundDevice::WaveAudio:
        return QStringLiteral("waveaudio");
    case SoundDevice::MpegVideo:
        return QStringLiteral("mpegvideo");
    case SoundDevice::Sequencer:
        return QStringLiteral("sequencer");
    }
    return {};
}

} // namespace

void FakeSoundBackend::close(const QString& alias) {
    // Logged even when the alias isn't open.
    m_log.add(QStringLiteral("close ") + alias);
    m_open.remove(alias);
    m_playing.remove(alias);
}

bool FakeSoundBackend::open(const QString& alias, const QString& path, SoundDevice device) {
    m_log.add(QStringLiteral("open %1 %2 %3").arg(alias, deviceWord(device), path));
    // Opening an alias again ends its playing, whether or not the new open succeeds.
    m_playing.remove(alias);
    if (m_failing.contains(path)) {
        // A failed open also drops the sound the alias held before, so channels() no longer lists
        // it.
        m_open.remove(alias);
        return false;
    }
    m_open.insert(alias, path);
    return true;
}

void FakeSoundBackend::stop(const QString& alias) {
    m_log.add(QStringLiteral("stop ") + alias);
    // The alias stays open, so a later play needs no new open.
    m_playing.remove(alias);
}

void FakeSoundBackend::play(const QString& alias, bool wait) {
    m_log.add(QStringLiteral("play ") + alias + (wait ? QStringLiteral(" wait") : QString()));
    // A waiting play has ended by the time it returns; the sound stays open.
    if (!wait && m_open.contains(alias)) {
        // Playing an alias that isn't open is logged but leaves no mark here, which keeps the
        // playing aliases a subset of the open ones.
        m_playing.insert(alias);
    }
}

QStringList FakeSoundBackend::channels() const {
    QStringList channels;
    // QMap iterates in key order, so the result is sorted by alias, not by the order of opening.
    for (auto open = m_open.cbegin(); open != m_open.cend(); ++open) {
        channels.append(open.key() + QLatin1Char(' ') + open.value() +
                        (m_playing.contains(open.key()) ? QStringLiteral(" playing") : QString()));
    }
    return channels;
}

} // namespace fareboard::test
