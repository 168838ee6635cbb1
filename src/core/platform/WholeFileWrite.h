// Whole-file writes: a file, or a set of files, replaced whole or left as it was.
#pragma once

#include "core/platform/AppError.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

class QSaveFile;

namespace fareboard {

// Makes bytes the whole content of the file at path, or changes nothing. The bytes go to a
// new file beside it that replaces the old one only once every byte has reached the disk, so
// a full disk, a failing device or an interruption leaves the previous file whole. A link is
// followed and stays a link. An existing path that is not an ordinary file (a folder, a FIFO, a
// device) is refused, as the readers refuse it. Failures raise AppError with the real reason:
// PathNotFound for a missing folder, PermissionDenied for one that cannot be written, DiskFull
// when the file cannot grow, the errno mapping otherwise.
void writeWholeFile(const QString& path, const QByteArray& bytes);

struct WholeFile {
    QString path;
    QByteArray bytes;
};

// The steps of putting written files in place that only the system makes fail. They stand
// apart so that a test can make one of them fail where no real fault can be set up.
class FileReplacement {
public:
    virtual ~FileReplacement() = default;
    // The new file takes the place of the old one.
    virtual bool replace(QSaveFile& file);
    // The old file, kept under another name, takes its place again.
    virtual bool putBack(const QString& kept, const QString& path);
};

// A set of files whose replacing stopped part-way, after the first had taken its place: why,
// and where each file stands now. The description is the reason of the file that failed.
class FilesPartlyReplaced : public AppError {
public:
    FilesPartlyReplaced(const AppError& cause, QString failedPath)
        : AppError(cause.number(), cause.description()), failed(std::move(failedPath)) {}

    QString failed;
    // Replaced before the failure, then put back as they were (a new one removed again).
    QStringList restored;
    // Replaced before the failure and not put back: they hold the new bytes. keptAs names,
    // for each, where its old content is (empty where there was none).
    QStringList replaced;
    QStringList keptAs;
    // The failed one and those after it: as they were.
    QStringList unchanged;
};

// writeWholeFile() for files that belong together: every one is written beside its old file
// and on the disk before the first replaces its old one, so a failure of any write changes
// none of them. Then they replace their old files in order, the old ones kept under another
// name until all have; should one fail, those replaced before it are put back and
// FilesPartlyReplaced says what became of each.
void writeWholeFiles(const std::vector<WholeFile>& files);
void writeWholeFiles(const std::vector<WholeFile>& files, FileReplacement& replacement);

// Removes what writes of the file at path left beside it when they were killed before their
// end (a whole or a partial new file): ordinary files named as the write names them, the
// file's name, a dot and six random letters of both cases, last changed before the given
// time. Nothing else is touched: no link, no folder, no name of another form (517.in4.backup
// is a user's), no file changed since. What cannot be removed stays, silently.
void removeLeftoverWrites(const QString& path, const QDateTime& before);

} // namespace fareboard
