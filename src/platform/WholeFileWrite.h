#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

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

// writeWholeFile() for files that belong together: every one is written beside its old file
// and on the disk before the first replaces its old one, so a failure of any write changes
// none of them. Only the renames come after, in order.
void writeWholeFiles(const std::vector<WholeFile>& files);

// Removes what writes of the file at path left beside it when they were killed before their
// end (a whole or a partial new file): ordinary files named as the write names them, the
// file's name, a dot and six random letters of both cases, last changed before the given
// time. Nothing else is touched: no link, no folder, no name of another form (517.in4.backup
// is a user's), no file changed since. What cannot be removed stays, silently.
void removeLeftoverWrites(const QString& path, const QDateTime& before);

} // namespace fareboard
