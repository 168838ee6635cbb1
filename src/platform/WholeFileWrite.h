#pragma once

#include <QByteArray>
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

} // namespace fareboard
