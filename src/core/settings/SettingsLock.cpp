// SettingsLock: the lock file beside a settings file, taken, kept and given back.
#include "core/settings/SettingsLock.h"

namespace fareboard {

SettingsLock::SettingsLock(const QString& settingsPath) : m_lock(lockPath(settingsPath)) {
    m_lock.setStaleLockTime(0);
    if (m_lock.tryLock(0) || takeOverNamelessLock()) {
        m_holder = Holder::ThisProgram;
    } else if (m_lock.error() == QLockFile::LockFailedError) {
        m_holder = Holder::AnotherProgram;
    }
}

// A lock file that names no program (one killed as it made it, or not a lock at all) is Qt's
// only by its age, which never counts here: it is removed once no program holds it open.
bool SettingsLock::takeOverNamelessLock() {
    qint64 pid = 0;
    QString host;
    QString program;
    return m_lock.error() == QLockFile::LockFailedError &&
           !m_lock.getLockInfo(&pid, &host, &program) && m_lock.removeStaleLockFile() &&
           m_lock.tryLock(0);
}

void SettingsLock::release() {
    m_lock.unlock();
}

QString SettingsLock::lockPath(const QString& settingsPath) {
    return settingsPath + QStringLiteral(".lock");
}

} // namespace fareboard
