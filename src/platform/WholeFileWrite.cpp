#include "platform/WholeFileWrite.h"

#include "platform/AppError.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <memory>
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

// Opens the new file and puts every byte on the disk. QSaveFile buffers: a full disk shows only
// when the buffer goes out, and its commit() renames a short file over the old one all the
// same. So the flush is checked here, before any commit.
void writeUncommitted(QSaveFile& out, const WholeFile& file) {
    if (!out.open(QIODevice::WriteOnly)) {
        throw openFailure(file.path);
    }
    errno = 0;
    if (out.write(file.bytes) != file.bytes.size() || !out.flush()) {
        const AppError error = lastError();
        out.cancelWriting();
        throw error;
    }
}

// The name QSaveFile gives the new file of name: the name, a dot and six letters, of which
// a name in one case only is taken for a user's own (517.in4.backup, 517.in4.BEFORE).
bool isNewFileName(const QString& candidate, const QString& name) {
    constexpr qsizetype kRandomLetters = 6;
    if (candidate.size() != name.size() + 1 + kRandomLetters || !candidate.startsWith(name) ||
        candidate[name.size()] != u'.') {
        return false;
    }
    bool lower = false;
    bool upper = false;
    for (const QChar c : candidate.last(kRandomLetters)) {
        lower = lower || (c >= u'a' && c <= u'z');
        upper = upper || (c >= u'A' && c <= u'Z');
        if (!(c >= u'a' && c <= u'z') && !(c >= u'A' && c <= u'Z')) {
            return false;
        }
    }
    return lower && upper;
}

} // namespace

void removeLeftoverWrites(const QString& path, const QDateTime& before) {
    const QFileInfo file(path);
    const QString name = file.fileName();
    // Only the names are read of the folder's entries; the few that fit are looked at.
    QDirIterator entries(file.absolutePath(),
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        if (!isNewFileName(entries.fileName(), name)) {
            continue;
        }
        const QFileInfo entry = entries.fileInfo();
        if (!entry.isSymLink() && entry.isFile() && entry.lastModified() < before) {
            QFile::remove(entry.absoluteFilePath());
        }
    }
}

void writeWholeFile(const QString& path, const QByteArray& bytes) {
    writeWholeFiles({{path, bytes}});
}

void writeWholeFiles(const std::vector<WholeFile>& files) {
    for (const WholeFile& file : files) {
        if (file.path.isEmpty()) {
            throw AppError(ErrorNumber::PathFileAccessError);
        }
        refuseUnusualOutput(QFile::encodeName(file.path));
    }
    std::vector<std::unique_ptr<QSaveFile>> written;
    for (const WholeFile& file : files) {
        written.push_back(std::make_unique<QSaveFile>(file.path));
        // A failure cancels every file begun: QSaveFile abandons its new file when destroyed
        // uncommitted.
        writeUncommitted(*written.back(), file);
    }
    for (const std::unique_ptr<QSaveFile>& file : written) {
        errno = 0;
        if (!file->commit()) {
            throw lastError();
        }
    }
}

} // namespace fareboard
