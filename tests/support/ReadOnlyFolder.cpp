// ReadOnlyFolder: a folder this process cannot write to, made so even for root.
#include "support/ReadOnlyFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

namespace fareboard::test {

// The folder is a child of the temporary one, so mounts and permissions change only the child, and
// m_parent can still remove it at the end.
ReadOnlyFolder::ReadOnlyFolder(const QMap<QString, QByteArray>& files, From from)
    : m_folder(m_parent.filePath(QStringLiteral("read-only"))) {
    if (!m_parent.isValid() || !QDir().mkdir(m_folder)) {
        m_reason = QStringLiteral("no temporary folder");
        return;
    }
    if (::geteuid() == 0) {
        if (::mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", 0, "size=1m") != 0) {
            m_reason = QStringLiteral("root cannot mount a file system here: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mounted = true;
    }
    // The files go in while the folder is still writable, whichever moment From asks for.
    writeFiles(files);
    if (from == From::Start) {
        makeReadOnly();
    }
}

// For root, a read-only view of the file system is laid over it: files the program holds open
// for writing (a lock file) would keep the file system itself from turning read-only.
void ReadOnlyFolder::makeReadOnly() {
    if (!m_mounted) {
        // Read and execute stay, so the files inside can still be found and opened for reading.
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner);
        return;
    }
    const QByteArray native = QFile::encodeName(m_folder);
    // Binds the folder onto itself. Linux ignores the read-only flag on a first bind, so a second
    // call has to remount the view with it.
    if (::mount(native.constData(), native.constData(), nullptr, MS_BIND, nullptr) != 0) {
        m_reason = QStringLiteral("cannot lay a view over the file system: %1")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    // Set before the remount is tried, so the destructor takes the view away even if that fails.
    m_views = true;
    if (::mount(nullptr, native.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) !=
        0) {
        m_reason = QStringLiteral("cannot make the file system read-only: %1")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
}

ReadOnlyFolder::~ReadOnlyFolder() {
    const QByteArray native = QFile::encodeName(m_folder);
    // The view lies on top of the tmpfs at the same path and each call removes the topmost mount,
    // so it takes two. Detaching works even while files there are still open.
    if (m_views) {
        ::umount2(native.constData(), MNT_DETACH);
    }
    if (m_mounted) {
        ::umount2(native.constData(), MNT_DETACH);
    } else {
        // Gives write permission back before m_parent, destroyed after this body, removes the
        // folder and its files.
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

void ReadOnlyFolder::writeFiles(const QMap<QString, QByteArray>& files) {
    for (auto it = files.begin(); it != files.end(); ++it) {
        QFile out(path(it.key()));
        if (!out.open(QIODevice::WriteOnly) || out.write(it.value()) != it.value().size()) {
            // The loop goes on after a failure, so the reason names the last file that could not
            // be written.
            m_reason = QStringLiteral("cannot write %1").arg(out.fileName());
        }
    }
}

} // namespace fareboard::test
