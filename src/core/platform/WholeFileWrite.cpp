// Whole-file writes: bytes that replace a file only once they are all on the disk.
#include "core/platform/WholeFileWrite.h"

#include "core/platform/AppError.h"
#include "core/platform/ReadOnlyFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace fareboard {

namespace {

constexpr int kMaxLinkDepth = 128;
constexpr int kKeepAttempts = 100;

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
        throw notAFileError(status.st_mode);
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

// The file a path names once its links are followed: the one QSaveFile replaces.
QString finalPath(const QString& path) {
    QFileInfo file(path);
    for (int depth = 0; depth < kMaxLinkDepth && file.isSymLink(); ++depth) {
        file.setFile(file.symLinkTarget());
    }
    return file.filePath();
}

// A file of a set about to be replaced, and the name its old content waits under meanwhile
// (empty when there was no old file).
struct Replacing {
    QString target;
    QString kept;
};

// Gives the old file a second name beside it, so that it can take its place again once
// replaced: a hard link, which costs nothing, or a copy where the file system has none.
QString keepOldFile(const QString& target) {
    if (!QFileInfo::exists(target)) {
        return {};
    }
    const QByteArray from = QFile::encodeName(target);
    for (int attempt = 0; attempt < kKeepAttempts; ++attempt) {
        QString kept = target + QStringLiteral(".old.%1.%2").arg(::getpid()).arg(attempt);
        if (QFileInfo::exists(kept)) {
            continue;
        }
        errno = 0;
        if (::link(from.constData(), QFile::encodeName(kept).constData()) == 0) {
            return kept;
        }
        if (errno == EEXIST) {
            continue;
        }
        errno = 0;
        if (QFile::copy(target, kept)) {
            return kept;
        }
        throw lastError();
    }
    throw AppError(ErrorNumber::PathFileAccessError);
}

// The old files kept while a set replaces them; those still there at the end are let go.
class KeptFiles {
public:
    KeptFiles() = default;
    KeptFiles(const KeptFiles&) = delete;
    KeptFiles& operator=(const KeptFiles&) = delete;
    ~KeptFiles() {
        for (const Replacing& file : files) {
            if (!file.kept.isEmpty()) {
                QFile::remove(file.kept);
            }
        }
    }
    std::vector<Replacing> files;
};

// Puts back the files replaced before the one that failed, and says where each file stands.
// An old file that cannot be put back stays under its second name, for the user to find.
FilesPartlyReplaced partlyReplaced(const AppError& cause, const std::vector<WholeFile>& files,
                                   KeptFiles& kept, size_t failed, FileReplacement& replacement) {
    FilesPartlyReplaced failure(cause, files[failed].path);
    for (size_t i = 0; i < files.size(); ++i) {
        if (i >= failed) {
            failure.unchanged.append(files[i].path);
            continue;
        }
        Replacing& file = kept.files[i];
        if (replacement.putBack(file.kept, file.target)) {
            failure.restored.append(files[i].path);
        } else {
            failure.replaced.append(files[i].path);
            failure.keptAs.append(file.kept);
            file.kept.clear();
        }
    }
    return failure;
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

bool FileReplacement::replace(QSaveFile& file) {
    return file.commit();
}

bool FileReplacement::putBack(const QString& kept, const QString& path) {
    if (kept.isEmpty()) {
        return QFile::remove(path);
    }
    return ::rename(QFile::encodeName(kept).constData(), QFile::encodeName(path).constData()) == 0;
}

void writeWholeFile(const QString& path, const QByteArray& bytes) {
    writeWholeFiles({{path, bytes}});
}

void writeWholeFiles(const std::vector<WholeFile>& files) {
    FileReplacement replacement;
    writeWholeFiles(files, replacement);
}

void writeWholeFiles(const std::vector<WholeFile>& files, FileReplacement& replacement) {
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
    // Only a file replaced before another fails has to be put back: the last needs no copy.
    KeptFiles kept;
    for (size_t i = 0; i + 1 < files.size(); ++i) {
        const QString target = finalPath(files[i].path);
        kept.files.push_back({target, keepOldFile(target)});
    }
    for (size_t i = 0; i < written.size(); ++i) {
        errno = 0;
        if (!replacement.replace(*written[i])) {
            const AppError cause = lastError();
            if (i == 0) {
                throw cause;
            }
            throw partlyReplaced(cause, files, kept, i, replacement);
        }
    }
}

} // namespace fareboard
