// AppError: errors with a number of the classic runtime numbering and a Japanese description.
#pragma once

#include <QString>

#include <exception>
#include <string>

namespace fareboard {

// Error numbers of the classic runtime numbering; the messages the user sees quote them.
enum class ErrorNumber : int {
    Overflow = 6,
    OutOfMemory = 7,
    SubscriptOutOfRange = 9,
    FileNotFound = 53,
    DeviceIoError = 57,
    DiskFull = 61,
    InputPastEndOfFile = 62,
    DeviceUnavailable = 68,
    PermissionDenied = 70,
    PathFileAccessError = 75,
    PathNotFound = 76,
    InvalidPicture = 481,
};

// The Japanese description of an error number; an unknown number gets a generic text.
QString errorDescription(ErrorNumber number);

// What stands at a path where an ordinary file was to be read or written.
enum class NotAFile { Folder, Fifo, Device, Socket };

// An error with its number and description, raised to the caller that reports it.
class AppError : public std::exception {
public:
    explicit AppError(ErrorNumber number);
    AppError(ErrorNumber number, QString description);

    ErrorNumber number() const { return m_number; }
    int code() const { return static_cast<int>(m_number); }
    const QString& description() const { return m_description; }
    const char* what() const noexcept override { return m_what.c_str(); }

    // The error that a failed system call left in errno, in this numbering.
    static AppError fromErrno(int err);
    // The same for a file being read: a refused access says that it cannot be read, not that
    // it cannot be written, which the classic description of its number says.
    static AppError fromReadingErrno(int err);
    // Something other than an ordinary file where one was to be read or written: a folder is
    // PathFileAccessError (75), the others DeviceUnavailable (68), each described by what is
    // there.
    static AppError notAFile(NotAFile what);

private:
    ErrorNumber m_number;
    QString m_description;
    std::string m_what;
};

} // namespace fareboard
