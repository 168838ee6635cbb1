// ZipFeedFiles: a feed's files read from its zip through libzip.
#include "ZipFeedFiles.h"

#include "FeedError.h"
#include "Hy3Messages.h"
#include "core/platform/AppError.h"
#include "core/platform/ReadOnlyFile.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <set>
#include <unistd.h>

namespace fareboard::hy3 {

namespace {

// Opens a zip as a feed and hands out its members as byte streams. openZipFeed opens the archive
// with libzip's consistency check and gives the zip_t to a ZipFeedFiles, which owns it until it is
// destroyed. member() finds an entry by name, checks the sizes it claims, and only then opens it
// as a ZipMember, which is read piece by piece. Failures leave as FeedError, with the libzip code
// turned into a reason through one table. A name that is not in the archive is no failure:
// member() returns null, and whyMissing() words the reason.
constexpr qint64 kMiB = qint64{1024} * 1024;

// What each libzip error means to the user; any other is named by its number.
struct ZipFault {
    int code;
    Msg reason;
};
constexpr std::array kZipFaults{
    ZipFault{ZIP_ER_NOZIP, Msg::ZipNotZip},
    ZipFault{ZIP_ER_INCONS, Msg::ZipDamaged},
    ZipFault{ZIP_ER_EOF, Msg::ZipDamaged},
    ZipFault{ZIP_ER_CRC, Msg::ZipDamaged},
    ZipFault{ZIP_ER_ZLIB, Msg::ZipDamaged},
    ZipFault{ZIP_ER_READ, Msg::ZipReadFailed},
    ZipFault{ZIP_ER_SEEK, Msg::ZipReadFailed},
    ZipFault{ZIP_ER_COMPNOTSUPP, Msg::ZipMethodUnsupported},
    ZipFault{ZIP_ER_ENCRNOTSUPP, Msg::ZipEncrypted},
    ZipFault{ZIP_ER_NOPASSWD, Msg::ZipEncrypted},
    ZipFault{ZIP_ER_WRONGPASSWD, Msg::ZipEncrypted},
    ZipFault{ZIP_ER_MEMORY, Msg::ZipOutOfMemory},
    ZipFault{ZIP_ER_EXISTS, Msg::ZipNamesRepeated},
};

QString zipReason(int code) {
    // A linear search of the table. A code it does not list still gives a message, one that
    // carries the number itself.
    const auto known = std::find_if(kZipFaults.begin(), kZipFaults.end(),
                                    [code](const ZipFault& fault) { return fault.code == code; });
    return known != kZipFaults.end() ? text(known->reason) : message(Msg::ZipOtherError, code);
}

FeedError zipError(const QString& label, int code) {
    return FeedError(message(Msg::ZipUnreadable, label, zipReason(code)));
}

// One open entry of the archive. It owns the zip_file_t and closes it when destroyed, so it cannot
// be copied. The handle reads through the archive's zip_t, so read a member while the ZipFeedFiles
// that gave it still exists.
class ZipMember : public FeedMember {
public:
    ZipMember(zip_file_t* file, qint64 size, QString label)
        : m_file(file), m_size(size), m_label(std::move(label)) {}
    ~ZipMember() override { zip_fclose(m_file); }
    ZipMember(const ZipMember&) = delete;
    ZipMember& operator=(const ZipMember&) = delete;

    QByteArray read(qint64 maxBytes) override {
        // One byte more than the member said it holds shows a member that lies about its size.
        const qint64 want = std::min(maxBytes, m_size - m_read + 1);
        // The buffer starts uninitialised, so the part that zip_fread did not fill has to be cut
        // off before the bytes are returned.
        QByteArray bytes(want, Qt::Uninitialized);
        const zip_int64_t got = zip_fread(m_file, bytes.data(), static_cast<zip_uint64_t>(want));
        if (got < 0) {
            throw zipError(m_label, zip_error_code_zip(zip_file_get_error(m_file)));
        }
        // With a stated size of 100, 60 bytes read and maxBytes 64, want is 41. A full read takes
        // m_read to 101, which is over 100, and throws. An honest member gives 40 bytes here; the
        // next call asks for 1, gets 0 and returns an empty array, which marks the end.
        m_read += got;
        if (m_read > m_size) {
            throw FeedError(message(Msg::MemberLongerThanSaid, m_label, m_size));
        }
        bytes.truncate(got);
        return bytes;
    }

private:
    zip_file_t* m_file;
    qint64 m_size;
    QString m_label;
    qint64 m_read = 0;
};

class ZipFeedFiles : public FeedFiles {
public:
    ZipFeedFiles(zip_t* zip, QString path) : m_zip(zip), m_path(std::move(path)) {}
    ~ZipFeedFiles() override { zip_discard(m_zip); }
    ZipFeedFiles(const ZipFeedFiles&) = delete;
    ZipFeedFiles& operator=(const ZipFeedFiles&) = delete;

    std::unique_ptr<FeedMember> member(const QString& name) override {
        // Without flags the whole entry name must match, case and folder included, so
        // "feed/stops.txt" is not found as "stops.txt". whyMissing() looks for that case.
        const zip_int64_t index = zip_name_locate(m_zip, name.toUtf8().constData(), 0);
        if (index < 0) {
            return nullptr;
        }
        zip_stat_t stat;
        zip_stat_init(&stat);
        // libzip marks in stat.valid which fields it filled in. Both sizes must be marked, as
        // refuseOversized compares them.
        constexpr zip_uint64_t kSizes = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE;
        if (zip_stat_index(m_zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
            (stat.valid & kSizes) != kSizes) {
            throw zipError(label(name), zip_error_code_zip(zip_get_error(m_zip)));
        }
        refuseOversized(name, stat);
        zip_file_t* file = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0);
        if (file == nullptr) {
            throw zipError(label(name), zip_error_code_zip(zip_get_error(m_zip)));
        }
        // The cast keeps the value: refuseOversized has already thrown for a size above
        // kMaxMemberBytes.
        return std::make_unique<ZipMember>(file, static_cast<qint64>(stat.size), label(name));
    }

    QString label(const QString& name) const override {
        return message(Msg::ZipMemberLabel, m_path, name);
    }

    QString whyMissing(const QString& name) const override {
        const zip_int64_t entries = zip_get_num_entries(m_zip, 0);
        for (zip_int64_t i = 0; i < entries; ++i) {
            const char* entry = zip_get_name(m_zip, static_cast<zip_uint64_t>(i), 0);
            const QString path = entry != nullptr ? QString::fromUtf8(entry) : QString();
            const qsizetype slash = path.indexOf(u'/');
            // Finds a feed that was zipped together with its folder. For "feed/stops.txt" slash is
            // 4, the rest equals "stops.txt", and the message names the folder "feed". Only the
            // first slash counts, so a file two folders down is not matched. An entry whose name
            // cannot be had becomes an empty path without a slash and is passed over.
            if (slash > 0 && path.sliced(slash + 1) == name) {
                return message(Msg::MemberInZipFolder, label(name), path.first(slash));
            }
        }
        return message(Msg::MemberMissing, label(name));
    }

private:
    // The sizes a member claims are checked before it is unpacked: a small zip that unpacks
    // to gigabytes is refused without the work or the memory.
    void refuseOversized(const QString& name, const zip_stat_t& stat) const {
        // libzip's sizes are unsigned 64-bit. Capping them at INT64_MAX first keeps a huge claim
        // from turning negative in the cast and slipping under the limit.
        const auto size = static_cast<qint64>(std::min<zip_uint64_t>(stat.size, INT64_MAX));
        const auto packed = static_cast<qint64>(std::min<zip_uint64_t>(stat.comp_size, INT64_MAX));
        if (size > kMaxMemberBytes) {
            throw FeedError(
                message(Msg::MemberTooLarge, label(name), size / kMiB, kMaxMemberBytes / kMiB));
        }
        // Multiplying rather than dividing lets a packed size of 0 through the comparison: such a
        // member passes only when its unpacked size is 0 as well.
        if (size > kMaxRatio * packed) {
            throw FeedError(message(Msg::MemberRatioTooHigh, label(name), size,
                                    std::max<qint64>(packed, 0), kMaxRatio));
        }
    }

    zip_t* m_zip;
    QString m_path;
};

} // namespace

namespace {

// Returns null with the libzip error in code when the file opens but is not accepted as a zip; a
// file that cannot be opened at all throws instead. release() takes the descriptor from the
// ReadOnlyFile, so it stays open after the try block and belongs to this function until zip_fdopen
// succeeds.
zip_t* openZip(const QString& path, int flags, int& code) {
    int fd = -1;
    try {
        ReadOnlyFile file(path);
        fd = file.release();
    } catch (const AppError& error) {
        throw FeedError(message(Msg::CannotRead, path, error.description()));
    }
    zip_t* zip = zip_fdopen(fd, flags, &code);
    if (zip == nullptr) {
        ::close(fd); // libzip takes the descriptor only when it opens the zip
    }
    return zip;
}

// The first name that two members of a zip share, which the consistency check refuses
// without saying which; empty where the zip cannot be read even so.
QString nameGivenTwice(const QString& path) {
    int code = 0;
    zip_t* zip = openZip(path, 0, code);
    if (zip == nullptr) {
        return {};
    }
    std::set<QString> seen;
    QString twice;
    const zip_int64_t entries = zip_get_num_entries(zip, 0);
    // Stops at the first repeat, since insert() reports false in second for a name already seen.
    // Entries without a readable name count as empty, and a repeat of those leaves twice empty, so
    // the search goes on.
    for (zip_int64_t i = 0; i < entries && twice.isEmpty(); ++i) {
        const char* entry = zip_get_name(zip, static_cast<zip_uint64_t>(i), 0);
        const QString name = entry != nullptr ? QString::fromUtf8(entry) : QString();
        if (!seen.insert(name).second) {
            twice = name;
        }
    }
    zip_discard(zip);
    return twice;
}

} // namespace

std::unique_ptr<FeedFiles> openZipFeed(const QString& path) {
    int code = 0;
    zip_t* zip = openZip(path, ZIP_CHECKCONS, code);
    // The checked open has failed and closed its descriptor, so the search opens the path again,
    // without the check. If it finds no name, code still holds the first failure, and the general
    // error below reports that.
    if (zip == nullptr && code == ZIP_ER_EXISTS) {
        if (const QString twice = nameGivenTwice(path); !twice.isEmpty()) {
            throw FeedError(message(Msg::ZipNameTwice, path, twice));
        }
    }
    if (zip == nullptr) {
        throw zipError(path, code);
    }
    return std::make_unique<ZipFeedFiles>(zip, path);
}

} // namespace fareboard::hy3
