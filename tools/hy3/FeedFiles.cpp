// The files of a feed unpacked into a folder.
#include "FeedFiles.h"

#include "FeedError.h"
#include "Hy3Messages.h"
#include "ZipFeedFiles.h"
#include "core/platform/AppError.h"
#include "core/platform/ReadOnlyFile.h"

#include <QDir>
#include <QFileInfo>

namespace fareboard::hy3 {

namespace {

constexpr qint64 kMiB = qint64{1024} * 1024;

// A file of an unpacked feed. One that grows while it is read is cut at the bound.
class FolderMember : public FeedMember {
public:
    // The file, then the name its messages give it, the order of every feed member.
    // NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
    FolderMember(const QString& path, QString label)
        : m_file(std::make_unique<ReadOnlyFile>(path)), m_label(std::move(label)) {
        // Checked on opening, so an oversized file is refused before any read. A file of exactly
        // the limit is accepted.
        if (m_file->size() > FeedFiles::kMaxMemberBytes) {
            throw FeedError(message(Msg::MemberTooLarge, m_label, m_file->size() / kMiB,
                                    FeedFiles::kMaxMemberBytes / kMiB));
        }
    }

    QByteArray read(qint64 maxBytes) override {
        try {
            QByteArray bytes = m_file->read(maxBytes);
            // The total runs across calls, since the size check at opening says nothing of bytes
            // appended later. The FeedError thrown below passes the handler untouched, because it
            // is not an AppError.
            m_read += bytes.size();
            if (m_read > FeedFiles::kMaxMemberBytes) {
                throw FeedError(message(Msg::MemberTooLarge, m_label, m_read / kMiB,
                                        FeedFiles::kMaxMemberBytes / kMiB));
            }
            return bytes;
        } catch (const AppError& error) {
            throw FeedError(message(Msg::CannotRead, m_label, error.description()));
        }
    }

private:
    std::unique_ptr<ReadOnlyFile> m_file;
    QString m_label;
    qint64 m_read = 0;
};

class FolderFeedFiles : public FeedFiles {
public:
    explicit FolderFeedFiles(QString folder) : m_folder(std::move(folder)) {}

    std::unique_ptr<FeedMember> member(const QString& name) override {
        const QString path = m_folder + u'/' + name;
        if (!QFileInfo::exists(path)) {
            // Null means the file is absent, which a caller may accept for an optional table. A
            // file that exists but cannot be opened throws instead, so it is not mistaken for a
            // missing one.
            return nullptr;
        }
        try {
            // Opening may throw AppError, which is turned into FeedError here so that callers
            // handle one type. The size refusal is already a FeedError and goes through as it is.
            return std::make_unique<FolderMember>(path, label(name));
        } catch (const AppError& error) {
            throw FeedError(message(Msg::CannotRead, label(name), error.description()));
        }
    }

    QString label(const QString& name) const override { return m_folder + u'/' + name; }

    QString whyMissing(const QString& name) const override {
        // Sorted by name, so that when several subfolders hold the file the message names the same
        // one on every run. The search goes one level down and no deeper.
        const QStringList inner =
            QDir(m_folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& folder : inner) {
            if (QFileInfo::exists(m_folder + u'/' + folder + u'/' + name)) {
                return message(Msg::MemberInSubfolder, label(name), folder,
                               m_folder + u'/' + folder);
            }
        }
        return message(Msg::MemberMissing, label(name));
    }

private:
    QString m_folder;
};

} // namespace

std::unique_ptr<FeedFiles> FeedFiles::open(const QString& path) {
    if (QFileInfo(path).isDir()) {
        QString folder = path;
        // Trailing slashes go because paths and labels are joined with one of their own: "feed//"
        // becomes "feed", giving "feed/stops.txt". The length test leaves a lone "/" intact, as
        // removing it would leave an empty path.
        while (folder.size() > 1 && folder.endsWith(u'/')) {
            folder.chop(1);
        }
        return std::make_unique<FolderFeedFiles>(folder);
    }
    // A path that does not exist also arrives here, since isDir() is false for it.
    return openZipFeed(path);
}

} // namespace fareboard::hy3
