// ReadOnlyFile: an ordinary file opened without blocking, read in bounds, its failures named.
#include "core/platform/ReadOnlyFile.h"

#include "core/platform/AppError.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fareboard {

namespace {

constexpr qint64 kChunkBytes = qint64{64} * 1024;

struct OpenedFile {
    int fd;
    qint64 size;
};

// Why a path could not be opened: what stands there where that is no ordinary file (a socket
// cannot be opened at all), else the reason errno gives.
AppError openFailure(const QByteArray& path, int err) {
    struct stat status {};
    if (err != ENOENT && ::stat(path.constData(), &status) == 0 && !S_ISREG(status.st_mode)) {
        return notAFileError(status.st_mode);
    }
    return AppError::fromReadingErrno(err);
}

OpenedFile openOrdinaryFile(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    // Non-blocking, so that opening a FIFO returns at once and can be refused below.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        throw openFailure(native, errno);
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int err = errno;
        ::close(fd);
        throw AppError::fromReadingErrno(err);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        throw notAFileError(status.st_mode);
    }
    return {fd, static_cast<qint64>(status.st_size)};
}

} // namespace

AppError notAFileError(unsigned mode) {
    if (S_ISDIR(mode)) {
        return AppError::notAFile(NotAFile::Folder);
    }
    if (S_ISFIFO(mode)) {
        return AppError::notAFile(NotAFile::Fifo);
    }
    if (S_ISSOCK(mode)) {
        return AppError::notAFile(NotAFile::Socket);
    }
    return AppError::notAFile(NotAFile::Device);
}

ReadOnlyFile::ReadOnlyFile(const QString& path) {
    const OpenedFile opened = openOrdinaryFile(path);
    m_fd = opened.fd;
    m_size = opened.size;
    m_left = opened.size;
}

ReadOnlyFile::~ReadOnlyFile() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

int ReadOnlyFile::release() {
    return std::exchange(m_fd, -1);
}

QByteArray ReadOnlyFile::read(qint64 maxBytes) {
    QByteArray bytes;
    while (bytes.size() < maxBytes) {
        // Grow by what the file holds (one more byte to see its end in the same call), or by
        // chunks once that is read, so a large bound costs nothing for a small file and a file
        // that grows while read is still read in bounded steps.
        const qint64 want = std::min(std::max(kChunkBytes, m_left + 1), maxBytes - bytes.size());
        const qsizetype before = bytes.size();
        bytes.resize(before + want);
        const ssize_t got = ::read(m_fd, bytes.data() + before, static_cast<size_t>(want));
        if (got < 0 && errno == EINTR) {
            bytes.resize(before);
            continue;
        }
        if (got < 0) {
            throw AppError::fromReadingErrno(errno);
        }
        bytes.resize(before + got);
        m_left = std::max<qint64>(0, m_left - got);
        if (got == 0) {
            break;
        }
    }
    return bytes;
}

} // namespace fareboard
