#include "platform/AppError.h"
#include "platform/WholeFileWrite.h"
#include "support/FileSizeLimit.h"
#include "support/ReadOnlyFolder.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>

namespace fareboard::test {

namespace {

// The error writing raises, or 0 when it succeeds.
int writeError(const QString& path, const QByteArray& bytes) {
    try {
        writeWholeFile(path, bytes);
        return 0;
    } catch (const AppError& error) {
        return error.code();
    }
}

} // namespace

// Writing a file whole: the previous content stays unless every byte of the new one made it.
class WholeFileWriteTest : public QObject {
    Q_OBJECT

private slots:
    void replacesAndCreates() {
        TempFolder folder;
        const QString old = folder.write("a.in4", "old content");
        QCOMPARE(writeError(old, "new"), 0);
        QCOMPARE(readAll(old), QByteArray("new"));
        QCOMPARE(writeError(folder.path("b.in4"), QByteArray()), 0);
        QVERIFY(QFileInfo(folder.path("b.in4")).isFile());
        QCOMPARE(QDir(folder.folder()).entryList(QDir::Files).size(), 2);
    }

    // A link to the settings (a dotfiles folder, say) stays a link; its target gets the bytes.
    void followsALink() {
        TempFolder folder;
        const QString target = folder.write("target", "old");
        QVERIFY(QFile::link(target, folder.path("link")));
        QCOMPARE(writeError(folder.path("link"), "new"), 0);
        QVERIFY(QFileInfo(folder.path("link")).isSymLink());
        QCOMPARE(readAll(target), QByteArray("new"));
    }

    void refusesWhatIsNotAnOrdinaryFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("error");
        QTest::newRow("folder") << "folder" << 75;
        QTest::newRow("FIFO") << "fifo" << 68;
        QTest::newRow("link to a device") << "device" << 68;
        QTest::newRow("in a missing folder") << "missing/a.in4" << 76;
        QTest::newRow("through a file") << "file/a.in4" << 76;
    }
    void refusesWhatIsNotAnOrdinaryFile() {
        QFETCH(QString, name);
        QFETCH(int, error);
        TempFolder folder;
        QVERIFY(QDir().mkdir(folder.path("folder")));
        QCOMPARE(::mkfifo(QFile::encodeName(folder.path("fifo")).constData(), 0600), 0);
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), folder.path("device")));
        folder.write("file", "x");
        QCOMPARE(writeError(folder.path(name), "bytes"), error);
        // Nothing replaced, nothing left behind.
        const QFileInfo fifo(folder.path("fifo"));
        QVERIFY(!fifo.isFile() && fifo.exists());
        QVERIFY(QFileInfo(folder.path("device")).isSymLink());
        QCOMPARE(QDir(folder.folder())
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                     .size(),
                 4);
    }

    // A file that cannot grow (a full disk) fails the write and keeps the old file whole.
    void failedWriteKeepsTheOldFile() {
        TempFolder folder;
        const QByteArray old(300, 'o');
        const QString path = folder.write("a.in4", old);
        int error = 0;
        {
            const FileSizeLimit limit(100);
            error = writeError(path, QByteArray(488, 'n'));
        }
        QCOMPARE(error, int(ErrorNumber::DiskFull));
        QCOMPARE(readAll(path), old);
        QCOMPARE(QDir(folder.folder()).entryList(QDir::Files), QStringList{"a.in4"});
    }

    // The reason given is that the folder cannot be written, not that a file is missing.
    void unwritableFolderSaysSo() {
        ReadOnlyFolder folder({{QStringLiteral("a.in4"), QByteArray("old")}});
        FAREBOARD_REQUIRE_READ_ONLY(folder);
        QCOMPARE(writeError(folder.path("a.in4"), "new"), int(ErrorNumber::PermissionDenied));
        QCOMPARE(writeError(folder.path("b.in4"), "new"), int(ErrorNumber::PermissionDenied));
        QCOMPARE(errorDescription(ErrorNumber::PermissionDenied),
                 QStringLiteral("書き込みできません。"));
        QCOMPARE(readAll(folder.path("a.in4")), QByteArray("old"));
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::WholeFileWriteTest)

#include "test_whole_file_write.moc"
