#include "support/ReadOnlyFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

namespace fareboard::test {

ReadOnlyFolder::ReadOnlyFolder(const QMap<QString, QByteArray>& files)
    : m_folder(m_parent.filePath(QStringLiteral("read-only"))) {
    if (!m_parent.isValid() || !QDir().mkdir(m_folder)) {
        m_reason = QStringLiteral("no temporary folder");
        return;
    }
    const QByteArray native = QFile::encodeName(m_folder);
    if (::geteuid() != 0) {
        writeFiles(files);
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner);
        return;
    }
    if (::mount("tmpfs", native.constData(), "tmpfs", 0, "size=1m") != 0) {
        m_reason = QStringLiteral("root cannot mount a file system here: %1")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_mounted = true;
    writeFiles(files);
    if (::mount(nullptr, native.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        m_reason = QStringLiteral("cannot make the file system read-only: %1")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
}

ReadOnlyFolder::~ReadOnlyFolder() {
    if (m_mounted) {
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    } else {
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

void ReadOnlyFolder::writeFiles(const QMap<QString, QByteArray>& files) {
    for (auto it = files.begin(); it != files.end(); ++it) {
        QFile out(path(it.key()));
        if (!out.open(QIODevice::WriteOnly) || out.write(it.value()) != it.value().size()) {
            m_reason = QStringLiteral("cannot write %1").arg(out.fileName());
        }
    }
}

} // namespace fareboard::test
