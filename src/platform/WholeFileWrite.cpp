#include "platform/WholeFileWrite.h"

#include "platform/AppError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace fareboard {

namespace {

// The error of the last failed call, or a device error where it left none.
AppError lastError(ErrorNumber otherwise = ErrorNumber::DeviceIoError) {
    const int err = errno;
    return err != 0 ? AppError::fromErrno(err) : AppError(otherwise);
}

// Refuses an existing output that is not an ordinary file; a missing one is fine.
void refuseUnusualOutput(const QByteArray& path) {
    struct stat status {};
    if (::stat(path.constData(), &status) != 0) {
        if (errno == ENOENT) {
            return;
        }
        throw lastError();
    }
    if (!S_ISREG(status.st_mode)) {
        throw AppError(S_ISDIR(status.st_mode) ? ErrorNumber::PathFileAccessError
                                               : ErrorNumber::DeviceUnavailable);
    }
}

// Why the new file could not be made: the folder is missing or cannot be written, or the old
// file cannot be replaced.
AppError openFailure(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        return AppError(ErrorNumber::PathNotFound);
    }
    errno = 0;
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0) {
        return lastError(ErrorNumber::PermissionDenied);
    }
    if (::access(QFile::encodeName(path).constData(), W_OK) != 0 && errno != ENOENT) {
        return lastError(ErrorNumber::PermissionDenied);
    }
    return AppError(ErrorNumber::PathFileAccessError);
}

} // namespace

void writeWholeFile(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty()) {
        throw AppError(ErrorNumber::PathFileAccessError);
    }
    refuseUnusualOutput(QFile::encodeName(path));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw openFailure(path);
    }
    // QSaveFile buffers: a full disk shows only when the buffer goes out, and its commit()
    // renames a short file over the old one all the same. So the flush is checked first and a
    // failed one abandons the new file.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const AppError error = lastError();
        file.cancelWriting();
        throw error;
    }
    errno = 0;
    if (!file.commit()) {
        throw lastError();
    }
}

} // namespace fareboard
