// Tests of whole-file writes: replaced whole or left as they were, whatever fails.
#include "core/platform/AppError.h"
#include "core/platform/WholeFileWrite.h"
#include "support/FailingReplacement.h"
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

// Writes a.csv, b.hy3 and c.txt over a folder holding old a.csv and b.hy3 (c.txt is new),
// with the replacing of b.hy3 failing; returns what the failure says.
FilesPartlyReplaced failedSet(const TempFolder& folder, bool putBackFails) {
    folder.write("a.csv", "old a");
    folder.write("b.hy3", "old b");
    FailingReplacement replacement(1, putBackFails);
    try {
        writeWholeFiles({{folder.path("a.csv"), "new a"},
                         {folder.path("b.hy3"), "new b"},
                         {folder.path("c.txt"), "new c"}},
                        replacement);
    } catch (const FilesPartlyReplaced& failure) {
        return failure;
    }
    qFatal("the set was written whole");
}

QStringList entries(const TempFolder& folder) {
    return QDir(folder.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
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

    // A set whose second file cannot take its place: the first, already replaced, is put back,
    // so every file is as it was, and nothing is left beside them.
    void aSetStoppedPartWayIsPutBack() {
        TempFolder folder;
        const FilesPartlyReplaced failure = failedSet(folder, false);
        QCOMPARE(failure.failed, folder.path("b.hy3"));
        QCOMPARE(failure.code(), int(ErrorNumber::PermissionDenied));
        QCOMPARE(failure.restored, QStringList{folder.path("a.csv")});
        QCOMPARE(failure.replaced, QStringList());
        QCOMPARE(failure.unchanged, QStringList({folder.path("b.hy3"), folder.path("c.txt")}));
        QCOMPARE(entries(folder), QStringList({"a.csv", "b.hy3"}));
        QCOMPARE(readAll(folder.path("a.csv")), QByteArray("old a"));
        QCOMPARE(readAll(folder.path("b.hy3")), QByteArray("old b"));
    }

    // When putting back fails too, the failure names the file that holds the new bytes and
    // where its old content still is.
    void aSetThatCannotBePutBackSaysWhichFilesChanged() {
        TempFolder folder;
        const FilesPartlyReplaced failure = failedSet(folder, true);
        QCOMPARE(failure.restored, QStringList());
        QCOMPARE(failure.replaced, QStringList{folder.path("a.csv")});
        QCOMPARE(failure.keptAs.size(), 1);
        QCOMPARE(readAll(failure.keptAs[0]), QByteArray("old a"));
        QCOMPARE(readAll(folder.path("a.csv")), QByteArray("new a"));
        QCOMPARE(readAll(folder.path("b.hy3")), QByteArray("old b"));
        QCOMPARE(entries(folder).size(), 3);
    }

    // A new file of the set is removed again; a failure at the first file is an ordinary one.
    void aNewFileIsRemovedAgain() {
        TempFolder folder;
        FailingReplacement second(1, false);
        try {
            writeWholeFiles({{folder.path("new.csv"), "new"}, {folder.path("b.hy3"), "b"}}, second);
            QFAIL("the set was written whole");
        } catch (const FilesPartlyReplaced& failure) {
            QCOMPARE(failure.restored, QStringList{folder.path("new.csv")});
        }
        QCOMPARE(entries(folder), QStringList());
        FailingReplacement first(0, false);
        try {
            writeWholeFiles({{folder.path("a"), "a"}, {folder.path("b"), "b"}}, first);
        } catch (const FilesPartlyReplaced&) {
            QFAIL("nothing had been replaced");
        } catch (const AppError&) {
        }
        QCOMPARE(entries(folder), QStringList());
    }

    // The old files kept while a set replaces them are let go once all are replaced.
    void aWholeSetLeavesNothingBeside() {
        TempFolder folder;
        folder.write("a.csv", "old a");
        const QString target = folder.write("t.hy3", "old b");
        QVERIFY(QFile::link(target, folder.path("b.hy3")));
        writeWholeFiles({{folder.path("b.hy3"), "new b"}, {folder.path("a.csv"), "new a"}});
        QCOMPARE(entries(folder), QStringList({"a.csv", "b.hy3", "t.hy3"}));
        QCOMPARE(readAll(target), QByteArray("new b"));
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::WholeFileWriteTest)

#include "test_whole_file_write.moc"
