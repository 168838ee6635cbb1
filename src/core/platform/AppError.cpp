// AppError: the descriptions of the error numbers and of what stands where a file was wanted.
#include "core/platform/AppError.h"

#include <array>
#include <cerrno>
#include <utility>

namespace fareboard {

namespace {

// Maps error numbers, errno values and kinds of non-file to the AppError a user is shown. Each
// mapping is a small constant table searched from the top, with a fallback when nothing matches,
// so a lookup always yields an error. fromReadingErrno builds on fromErrno and notAFile, replacing
// the text where reading needs other words. Descriptions are kept as UTF-8 literals and become
// QString at lookup.
struct ErrorText {
    ErrorNumber number;
    const char* description;
};

constexpr std::array kErrorTexts{
    ErrorText{ErrorNumber::Overflow, "オーバーフローしました。"},
    ErrorText{ErrorNumber::OutOfMemory, "メモリが不足しています。"},
    ErrorText{ErrorNumber::SubscriptOutOfRange, "インデックスが有効範囲にありません。"},
    ErrorText{ErrorNumber::FileNotFound, "ファイルが見つかりません。"},
    ErrorText{ErrorNumber::DeviceIoError, "デバイス I/O エラーです。"},
    ErrorText{ErrorNumber::DiskFull, "ディスクの空き容量が不足しています。"},
    ErrorText{ErrorNumber::InputPastEndOfFile, "ファイルにこれ以上データがありません。"},
    ErrorText{ErrorNumber::DeviceUnavailable, "デバイスが準備されていません。"},
    ErrorText{ErrorNumber::PermissionDenied, "書き込みできません。"},
    ErrorText{ErrorNumber::PathFileAccessError, "パス名が無効です。"},
    ErrorText{ErrorNumber::PathNotFound, "パスが見つかりません。"},
    ErrorText{ErrorNumber::InvalidPicture, "ピクチャが無効です。"},
};

// How a failure reads where its number's own text says something else of a file being read.
constexpr std::array kReadingTexts{
    ErrorText{ErrorNumber::PermissionDenied, "読み取りの権限がありません。"},
};

// The number is stored beside the text because several kinds share one: a pipe, a device and a
// socket are all 68 and differ only in description.
struct NotAFileText {
    NotAFile what;
    ErrorNumber number;
    const char* description;
};

constexpr std::array kNotAFileTexts{
    NotAFileText{NotAFile::Folder, ErrorNumber::PathFileAccessError,
                 "ファイルではなく、フォルダーがあります。"},
    NotAFileText{NotAFile::Fifo, ErrorNumber::DeviceUnavailable,
                 "ファイルではなく、名前付きパイプ (FIFO) があります。"},
    NotAFileText{NotAFile::Device, ErrorNumber::DeviceUnavailable,
                 "ファイルではなく、デバイスがあります。"},
    NotAFileText{NotAFile::Socket, ErrorNumber::DeviceUnavailable,
                 "ファイルではなく、ソケットがあります。"},
};

struct ErrnoMapping {
    int err;
    ErrorNumber number;
};

// Several errno values may lead to one number, but each errno should appear once, since the first
// match wins.
constexpr std::array kErrnoMappings{
    ErrnoMapping{ENOENT, ErrorNumber::FileNotFound},
    ErrnoMapping{ENOTDIR, ErrorNumber::PathNotFound},
    ErrnoMapping{EISDIR, ErrorNumber::PathFileAccessError},
    ErrnoMapping{EACCES, ErrorNumber::PermissionDenied},
    ErrnoMapping{EPERM, ErrorNumber::PermissionDenied},
    ErrnoMapping{EROFS, ErrorNumber::PermissionDenied},
    ErrnoMapping{ENOMEM, ErrorNumber::OutOfMemory},
    ErrnoMapping{ENXIO, ErrorNumber::DeviceUnavailable},
    ErrnoMapping{ENODEV, ErrorNumber::DeviceUnavailable},
    ErrnoMapping{ENAMETOOLONG, ErrorNumber::PathFileAccessError},
    ErrnoMapping{ELOOP, ErrorNumber::PathFileAccessError},
    // A file that cannot grow any further, whether the disk, the quota or a size limit stops it.
    ErrnoMapping{ENOSPC, ErrorNumber::DiskFull},
    ErrnoMapping{EDQUOT, ErrorNumber::DiskFull},
    ErrnoMapping{EFBIG, ErrorNumber::DiskFull},
};

} // namespace

QString errorDescription(ErrorNumber number) {
    for (const auto& entry : kErrorTexts) {
        if (entry.number == number) {
            return QString::fromUtf8(entry.description);
        }
    }
    // Every enumerator has an entry above, so this is reached only by a number cast from outside
    // the enum.
    return QStringLiteral("アプリケーション定義またはオブジェクト定義のエラーです。");
}

AppError::AppError(ErrorNumber number) : AppError(number, errorDescription(number)) {}

// m_what is built from m_description because the parameter has already been moved from; this
// relies on m_description being declared before m_what. The text is stored since what() returns a
// pointer into it. FileNotFound gives "53: " and its description.
AppError::AppError(ErrorNumber number, QString description)
    : m_number(number), m_description(std::move(description)),
      m_what(std::to_string(static_cast<int>(number)) + ": " + m_description.toStdString()) {}

AppError AppError::fromReadingErrno(int err) {
    // Handled first because fromErrno would give the same number, 75, with the text for an invalid
    // path instead of saying that a folder is there.
    if (err == EISDIR) {
        return notAFile(NotAFile::Folder);
    }
    AppError error = fromErrno(err);
    for (const auto& entry : kReadingTexts) {
        // Matching on the number, not on errno, lets one entry serve EACCES, EPERM and EROFS,
        // which all become 70. Other errors, such as ENOENT as 53, pass through unchanged.
        if (entry.number == error.number()) {
            return AppError(entry.number, QString::fromUtf8(entry.description));
        }
    }
    return error;
}

AppError AppError::notAFile(NotAFile what) {
    for (const auto& entry : kNotAFileTexts) {
        if (entry.what == what) {
            return AppError(entry.number, QString::fromUtf8(entry.description));
        }
    }
    // Reached only by a value outside the four kinds; it gets the plain text of 68.
    return AppError(ErrorNumber::DeviceUnavailable);
}

AppError AppError::fromErrno(int err) {
    for (const auto& entry : kErrnoMappings) {
        if (entry.err == err) {
            return AppError(entry.number);
        }
    }
    // An errno without a mapping, such as EIO, is reported as a device I/O error (57).
    return AppError(ErrorNumber::DeviceIoError);
}

} // namespace fareboard
