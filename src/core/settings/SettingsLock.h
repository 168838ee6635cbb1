// SettingsLock: which running program keeps a model's settings file.
#pragma once

#include <QLockFile>
#include <QString>

namespace fareboard {

// Which running program keeps a model's settings file: the first to start holds a lock file
// beside it (the file's name and ".lock") until it has saved at its end. A lock left by a
// program that runs no more (killed, crashed, the machine restarted) is taken over; age alone
// never makes a lock stale, so a program that runs for days keeps it.
class SettingsLock {
public:
    enum class Holder {
        ThisProgram,
        AnotherProgram,
        // The folder takes no lock file (it cannot be written): no one can hold it.
        Nobody,
    };

    explicit SettingsLock(const QString& settingsPath);
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;

    Holder holder() const { return m_holder; }
    // Gives the file up, once this program has nothing more to write to it.
    void release();

    static QString lockPath(const QString& settingsPath);

private:
    bool takeOverNamelessLock();

    QLockFile m_lock;
    Holder m_holder = Holder::Nobody;
};

} // namespace fareboard
