// ReadOnlyFile: an ordinary file read in bounds, never a FIFO, a device or a folder.
#pragma once

#include "core/platform/AppError.h"

#include <QByteArray>
#include <QString>

namespace fareboard {

// An ordinary file opened for reading, closed when it goes out of scope. It never blocks on a
// FIFO or device and never reads more than asked, so a hand-made path cannot hang or exhaust
// the program. Failures raise AppError in reading's words (AppError::fromReadingErrno):
// FileNotFound when nothing is there, PermissionDenied "読み取りの権限がありません" for a file
// that may not be read, and for a folder, FIFO, device or socket the error that says which
// (AppError::notAFile).
// The refusal of a path whose status (st_mode) is not that of an ordinary file.
AppError notAFileError(unsigned mode);

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // Up to maxBytes from the current position; fewer only at the end of the file.
    QByteArray read(qint64 maxBytes);
    // The file's size when it was opened.
    qint64 size() const { return m_size; }
    // Hands the open descriptor to a reader that takes it over (and closes it); this object
    // then holds none.
    int release();

private:
    int m_fd = -1;
    qint64 m_size = 0;
    qint64 m_left = 0; // bytes the file held past the position when opened
};

} // namespace fareboard
