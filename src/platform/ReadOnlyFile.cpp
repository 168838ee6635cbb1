#include "platform/ReadOnlyFile.h"

#include "platform/AppError.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fareboard {

namespace {

constexpr qint64 kChunkBytes = qint64{64} * 1024;

int openOrdinaryFile(const QString& path) {
    // Non-blocking, so that opening a FIFO returns at once and can be refused below.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        throw AppError::fromErrno(errno);
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int err = errno;
        ::close(fd);
        throw AppError::fromErrno(err);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        throw AppError(S_ISDIR(status.st_mode) ? ErrorNumber::PathFileAccessError
                                               : ErrorNumber::DeviceUnavailable);
    }
    return fd;
}

} // namespace

ReadOnlyFile::ReadOnlyFile(const QString& path) : m_fd(openOrdinaryFile(path)) {}

ReadOnlyFile::~ReadOnlyFile() {
    ::close(m_fd);
}

QByteArray ReadOnlyFile::read(qint64 maxBytes) {
    QByteArray bytes;
    while (bytes.size() < maxBytes) {
        // Grow by chunks rather than by the asked size, so a large bound costs nothing for a
        // small file.
        const qint64 want = std::min(kChunkBytes, maxBytes - bytes.size());
        const qsizetype before = bytes.size();
        bytes.resize(before + want);
        const ssize_t got = ::read(m_fd, bytes.data() + before, static_cast<size_t>(want));
        if (got < 0 && errno == EINTR) {
            bytes.resize(before);
            continue;
        }
        if (got < 0) {
            throw AppError::fromErrno(errno);
        }
        bytes.resize(before + got);
        if (got == 0) {
            break;
        }
    }
    return bytes;
}

} // namespace fareboard
