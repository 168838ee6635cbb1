// Tests of reading files: ordinary files only, each failure named.
#include "core/platform/ApiLib.h"
#include "core/platform/AppError.h"
#include "core/platform/ReadOnlyFile.h"
#include "support/ReadPermission.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fareboard::test {

namespace {

// The error that opening the path raises, or 0 when it opens.
int openError(const QString& path) {
    // Only AppError is turned into a code. Another kind of exception escapes and fails the test
    // instead of passing for a known error.
    try {
        ReadOnlyFile file(path);
        return 0;
    } catch (const AppError& error) {
        return error.code();
    }
}

} // namespace

// FileExists and ReadOnlyFile on every kind of path a user can type into a folder box.
class FileAccessTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests and their data functions, and builds one entry for each kind of
    // path. The tests share this folder, so a test that changed an entry would affect those after
    // it.
    void initTestCase() {
        m_folder = std::make_unique<TempFolder>();
        m_folder->write("file", "bytes");
        m_folder->write("empty", {});
        QVERIFY(QDir().mkdir(m_folder->path("folder")));
        QVERIFY(QFile::link(m_folder->path("file"), m_folder->path("link-to-file")));
        QVERIFY(QFile::link(m_folder->path("folder"), m_folder->path("link-to-folder")));
        // Nothing named "gone" is created, so this link has no target.
        QVERIFY(QFile::link(m_folder->path("gone"), m_folder->path("dangling")));
        QCOMPARE(::mkfifo(QFile::encodeName(m_folder->path("fifo")).constData(), 0600), 0);
        m_folder->write("secret", "bytes");
        // Removes every permission bit, so that opening for reading is refused even to the owner.
        QVERIFY(QFile::setPermissions(m_folder->path("secret"), QFile::Permissions()));
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // Zeroing the whole address supplies the terminating NUL that the memcpy below does not
        // copy.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray socketPath = QFile::encodeName(m_folder->path("socket"));
        // sun_path has a small fixed size, and a long temporary folder could exceed it. The strict
        // comparison keeps one byte free for the NUL.
        QVERIFY(socketPath.size() < qsizetype(sizeof(address.sun_path)));
        std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
        // Binding is what creates the socket's entry in the folder; neither listening nor a
        // connection is needed for the path to exist.
        QCOMPARE(::bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    }
    void cleanupTestCase() {
        ::close(m_socket);
        m_folder.reset();
    }

    // In each row the path exists exactly when the expected error is 0, so FileExists and opening
    // have to agree on what counts as a file.
    void tellsOrdinaryFilesApart_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("error");
        // Safe to use here because Qt Test calls data functions after initTestCase, when m_folder
        // has been set.
        const auto at = [this](const char* name) { return m_folder->path(name); };
        QTest::newRow("file") << at("file") << true << 0;
        QTest::newRow("empty file") << at("empty") << true << 0;
        QTest::newRow("link to a file") << at("link-to-file") << true << 0;
        QTest::newRow("folder") << at("folder") << false << 75;
        QTest::newRow("folder with slash") << at("folder") + "/" << false << 75;
        QTest::newRow("link to a folder") << at("link-to-folder") << false << 75;
        QTest::newRow("dangling link") << at("dangling") << false << 53;
        QTest::newRow("missing") << at("missing") << false << 53;
        // A missing parent folder gives the same 53 as a missing file, while the next row, where a
        // file stands in the folder's place, gives 76.
        QTest::newRow("in a missing folder") << at("nowhere/file") << false << 53;
        QTest::newRow("through a file") << at("file/inside") << false << 76;
        QTest::newRow("empty path") << QString() << false << 53;
        // A plain blocking open of a FIFO for reading waits for a writer, so a regression here
        // would hang the test rather than fail it.
        QTest::newRow("FIFO, without waiting for a writer") << at("fifo") << false << 68;
        // Reading this device to its end would not finish, so it has to be refused when opened.
        QTest::newRow("endless device") << "/dev/zero" << false << 68;
    }
    void tellsOrdinaryFilesApart() {
        QFETCH(QString, path);
        QFETCH(bool, exists);
        QFETCH(int, error);
        QCOMPARE(ApiLib::FileExists(path), exists);
        QCOMPARE(openError(path), error);
    }

    // What keeps a path from being read, in reading's words: what stands there in place of a
    // file, or that the file may not be read (never that it cannot be written).
    void refusalsSayWhy_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("description");
        const auto at = [this](const char* name) { return m_folder->path(name); };
        QTest::newRow("folder") << at("folder") << "ファイルではなく、フォルダーがあります。";
        QTest::newRow("FIFO") << at("fifo")
                              << "ファイルではなく、名前付きパイプ (FIFO) があります。";
        QTest::newRow("device") << "/dev/zero"
                                << "ファイルではなく、デバイスがあります。";
        QTest::newRow("socket") << at("socket") << "ファイルではなく、ソケットがあります。";
        QTest::newRow("no read permission") << at("secret") << "読み取りの権限がありません。";
    }
    void refusalsSayWhy() {
        QFETCH(QString, path);
        QFETCH(QString, description);
        // A process such as one run by root can read a file whatever its mode, and then the
        // "secret" row would open. The object is named so that it lives until the open below has
        // been tried.
        const PermissionsEnforced permissions;
        if (!permissions.active()) {
            QSKIP("file permissions cannot be made to apply to this process");
        }
        try {
            ReadOnlyFile file(path);
            QFAIL("opened");
        } catch (const AppError& error) {
            QCOMPARE(error.description(), description);
        }
    }

    // Reads continue from where the last one stopped: 10 bytes, then the remaining 199,990, then
    // nothing. The request for 2^40 bytes also shows that the size asked for is not simply
    // allocated up front.
    void readsNoMoreThanAsked() {
        const QByteArray bytes(200'000, 'x');
        ReadOnlyFile file(m_folder->write("big", bytes));
        QCOMPARE(file.read(10).size(), 10);
        QCOMPARE(file.read(qint64(1) << 40).size(), bytes.size() - 10);
        // At the end of the file a read returns empty bytes and does not throw, so callers can
        // tell the end from a failure.
        QVERIFY(file.read(100).isEmpty());
        QVERIFY(ReadOnlyFile(m_folder->path("file")).read(0).isEmpty());
    }

    void readFailureIsAnIoError() {
        // Opened outside the try block, so that only an error from read can satisfy the test.
        ReadOnlyFile file("/proc/self/mem"); // an ordinary file whose first page cannot be read
        try {
            // The failure has to be thrown; returned as empty bytes it would look like the end of
            // the file.
            file.read(16);
            QFAIL("read succeeded");
        } catch (const AppError& error) {
            QCOMPARE(error.number(), ErrorNumber::DeviceIoError);
            QCOMPARE(error.description(), errorDescription(ErrorNumber::DeviceIoError));
        }
    }

private:
    // Created in initTestCase and released in cleanupTestCase, so its life is tied to the test run
    // and not to the test object.
    std::unique_ptr<TempFolder> m_folder;
    // Holds -1 until initTestCase opens the socket, which then stays open until cleanupTestCase.
    int m_socket = -1;
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::FileAccessTest)

#include "test_file_access.moc"
