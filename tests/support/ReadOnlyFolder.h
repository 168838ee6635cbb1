// ReadOnlyFolder: a folder of given files that this process cannot write to.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

namespace fareboard::test {

// A folder that holds the given files and that this process then cannot write to: made
// read-only by its permissions for an ordinary user, and as a read-only file system for root,
// whom permissions do not stop. Where neither can be done, available() is false and
// unavailableReason() says why, for the test to skip. Made writable, it turns read-only only
// when makeReadOnly() is called, as a folder that a user's mount or permissions change under a
// running program.
class ReadOnlyFolder {
public:
    enum class From { Start, Later };

    explicit ReadOnlyFolder(const QMap<QString, QByteArray>& files = {}, From from = From::Start);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool available() const { return m_reason.isEmpty(); }
    const QString& unavailableReason() const { return m_reason; }
    QString folder() const { return m_folder; }
    QString path(const QString& name) const { return m_folder + u'/' + name; }
    // From here on the folder cannot be written (for a folder made writable).
    void makeReadOnly();

private:
    void writeFiles(const QMap<QString, QByteArray>& files);

    QTemporaryDir m_parent;
    QString m_folder;
    QString m_reason;
    bool m_mounted = false;
    bool m_views = false;
};

// Skips the test where a read-only folder cannot be had.
#define FAREBOARD_REQUIRE_READ_ONLY(folder)                                                        \
    do {                                                                                           \
        if (!(folder).available()) {                                                               \
            QSKIP(qPrintable((folder).unavailableReason()));                                       \
        }                                                                                          \
    } while (false)

} // namespace fareboard::test
