// Tests of keeping the settings: one place, a damaged file kept, a second program, its lock.
#include "Simulator.h"

#include "board/BoardShowingTexts.h"
#include "board/Form1.h"
#include "core/platform/AppError.h"
#include "core/settings/BoardShowingFile.h"
#include "core/settings/SettingsFile.h"
#include "core/settings/SettingsLock.h"
#include "operation/frmCtl.h"
#include "options/frmOption.h"
#include "options/mdlIniIo.h"
#include "support/ReadOnlyFolder.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fareboard::test {

namespace {

const QString kFileName = QStringLiteral("517.in4");

// A settings file whose fare folder tells whose it is.
QByteArray settingsOf(const QString& fareFolder) {
    SettingsRecord record;
    record.options = defaultOptionInfo(QStringLiteral("2024/04/01"));
    record.options[size_t(optionField("Text2(0)"))].text = fareFolder;
    return encodeSettings(record);
}

QString fareFolderIn(const QString& path) {
    return decodeSettings(readAll(path)).options[size_t(optionField("Text2(0)"))].text;
}

// Sets when an entry was last changed, the entry itself where it is a link.
void setChanged(const QString& path, const QDateTime& when) {
    const timespec time{when.toSecsSinceEpoch(), 0};
    const timespec times[2]{time, time};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW),
             0);
}

} // namespace

// The settings file under a flaky folder, a damaged file, a second program of the same model
// and the leftovers of killed saves: nothing the user set is lost without a word.
class SettingsKeepingTest : public QObject {
    Q_OBJECT
private slots:
    void theEndWritesWhereTheStartRead();
    void aDamagedFileIsKeptBeforeTheEndSavesOverIt_data();
    void aDamagedFileIsKeptBeforeTheEndSavesOverIt();
    void aSecondProgramOfTheModelIsToldAndAsked_data();
    void aSecondProgramOfTheModelIsToldAndAsked();
    void aLockLeftByAProgramThatDiedIsTakenOver_data();
    void aLockLeftByAProgramThatDiedIsTakenOver();
    void leftoversOfKilledSavesGoAtTheStart();
    void theBoardsShowingIsKeptInAFileOfItsOwn();
    void aShowingThatCannotBeSavedIsTold();
};

// The place is chosen at the start: a program folder that turns read-only before the end does
// not send the file to the configuration folder, where the next start in the folder would not
// look. The user is told which file was not saved.
void SettingsKeepingTest::theEndWritesWhereTheStartRead() {
    TempFolder configHome;
    const QString config = configHome.path(QStringLiteral("fareboard"));
    const QByteArray previous = settingsOf(QStringLiteral("/before"));
    ReadOnlyFolder program({{kFileName, previous}}, ReadOnlyFolder::From::Later);
    FAREBOARD_REQUIRE_READ_ONLY(program);
    const QString path = program.path(kFileName);

    Simulator sim(program.folder(), config);
    sim.start();
    QCOMPARE(sim.system.settings().SettingsPath(), path);
    QCOMPARE(sim.boxes.texts(), QStringList());
    sim.system.options().setFareFolder(QStringLiteral("/changed"));
    program.makeReadOnly();
    FAREBOARD_REQUIRE_READ_ONLY(program);
    QVERIFY(sim.end());
    QCOMPARE(sim.boxes.texts().size(), 2);
    QCOMPARE(sim.boxes.texts().last(),
             IniIoTexts::saveFailure(AppError(ErrorNumber::PermissionDenied), path));
    QCOMPARE(readAll(path), previous);
    QVERIFY(!QFileInfo::exists(QDir(config).filePath(kFileName)));
}

void SettingsKeepingTest::aDamagedFileIsKeptBeforeTheEndSavesOverIt_data() {
    QTest::addColumn<QByteArray>("damaged");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("copyPlace"); // what lies at <model>.in4.bad: none, file, folder
    const QByteArray whole = settingsOf(QStringLiteral("/mine"));
    SettingsRecord refused = decodeSettings(whole);
    refused.options[size_t(optionField("Combo2"))].number = 12;
    QTest::newRow("cut short") << whole.chopped(1) << 62 << "none";
    QTest::newRow("a value refused, an older copy replaced")
        << encodeSettings(refused) << 9 << "file";
    QTest::newRow("no copy can be made: nothing saved") << whole.left(5) << 62 << "folder";
}

// A file that fails to load is kept as <model>.in4.bad before the end writes the settings over
// it, and the load's message says so. Where the copy cannot be made, nothing is saved and the
// damaged file stays.
void SettingsKeepingTest::aDamagedFileIsKeptBeforeTheEndSavesOverIt() {
    QFETCH(QByteArray, damaged);
    QFETCH(int, error);
    QFETCH(QString, copyPlace);
    TempFolder folder;
    const QString path = folder.write(kFileName, damaged);
    const QString copy = path + QStringLiteral(".bad");
    if (copyPlace == "file") {
        folder.write(QStringLiteral("517.in4.bad"), "an older damaged file");
    } else if (copyPlace == "folder") {
        QVERIFY(QDir().mkdir(copy));
    }

    Simulator sim(folder.folder());
    sim.start();
    QCOMPARE(sim.boxes.texts(),
             QStringList{IniIoTexts::loadFailure(AppError(ErrorNumber(error)), path, true)});
    QVERIFY(sim.boxes.texts().first().contains(QStringLiteral("「517.in4.bad」として残します")));
    sim.boxes.clear();
    sim.system.options().setFareFolder(QStringLiteral("/after"));
    QVERIFY(sim.end());
    if (copyPlace == "folder") {
        QCOMPARE(sim.boxes.texts().last(),
                 IniIoTexts::damagedNotKept(AppError::notAFile(NotAFile::Folder), copy));
        QVERIFY(sim.boxes.texts().last().contains(QStringLiteral("設定は保存されていません")));
        QCOMPARE(readAll(path), damaged);
        return;
    }
    QCOMPARE(sim.boxes.texts().size(), 1); // the question, nothing more
    QCOMPARE(readAll(copy), damaged);
    QCOMPARE(fareFolderIn(path), QStringLiteral("/after"));
}

void SettingsKeepingTest::aSecondProgramOfTheModelIsToldAndAsked_data() {
    QTest::addColumn<bool>("overwrite");
    QTest::newRow("いいえ: the first one's file stays") << false;
    QTest::newRow("はい: saved over it") << true;
}

// While one program of a model runs, a second started on the same settings file is told at
// once, and at its end saves only when the user says so. The first is asked nothing; once both
// have ended, the next start is the only one again.
void SettingsKeepingTest::aSecondProgramOfTheModelIsToldAndAsked() {
    QFETCH(bool, overwrite);
    TempFolder folder;
    const QString path = folder.write(kFileName, settingsOf(QStringLiteral("/first")));
    Simulator first(folder.folder());
    first.start();
    QCOMPARE(first.boxes.texts(), QStringList());

    {
        Simulator second(folder.folder());
        second.start();
        QCOMPARE(second.boxes.shown().size(), 1);
        QCOMPARE(second.boxes.shown().first().text, IniIoTexts::sharedAtStart(path));
        QCOMPARE(second.boxes.shown().first().icon, MessageIcon::Warning);
        QCOMPARE(second.system.options().fareFolder(), QStringLiteral("/first"));
        second.boxes.clear();
        second.system.options().setFareFolder(QStringLiteral("/second"));
        const QString question = IniIoTexts::overwriteShared(path);
        second.boxes.setWhileShown([&second, &question, overwrite](const auto& box) {
            if (box.text == question) {
                second.boxes.setYesNoAnswer(overwrite ? MessageAnswer::Yes : MessageAnswer::No);
            }
        });
        QVERIFY(second.end());
        QCOMPARE(second.boxes.shown().size(), 2);
        QCOMPARE(second.boxes.shown().last().text, question);
        QCOMPARE(second.boxes.shown().last().buttons, MessageButtons::YesNo);
        QCOMPARE(fareFolderIn(path),
                 overwrite ? QStringLiteral("/second") : QStringLiteral("/first"));
    }

    first.system.options().setFareFolder(QStringLiteral("/first again"));
    QVERIFY(first.end());
    QCOMPARE(first.boxes.shown().size(), 1);
    QCOMPARE(fareFolderIn(path), QStringLiteral("/first again"));
    Simulator next(folder.folder());
    next.start();
    QCOMPARE(next.boxes.texts(), QStringList());
}

void SettingsKeepingTest::aLockLeftByAProgramThatDiedIsTakenOver_data() {
    QTest::addColumn<bool>("madeWhole");
    QTest::newRow("killed while it ran") << true;
    QTest::newRow("killed as it made the lock file") << false;
}

// A program killed while it ran leaves its lock file; the next start finds its program gone
// and takes the file over without a word.
void SettingsKeepingTest::aLockLeftByAProgramThatDiedIsTakenOver() {
    QFETCH(bool, madeWhole);
    TempFolder folder;
    const QString path = folder.write(kFileName, settingsOf(QStringLiteral("/before")));
    const QString lockPath = SettingsLock::lockPath(path);
    if (madeWhole) {
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            QLockFile lock(lockPath);
            // Dies holding it, as a killed program does.
            ::_exit(lock.tryLock(0) ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    } else {
        folder.write(QStringLiteral("517.in4.lock"), QByteArray());
    }
    QVERIFY(QFileInfo::exists(lockPath));

    Simulator sim(folder.folder());
    sim.start();
    QCOMPARE(sim.boxes.texts(), QStringList());
    sim.system.options().setFareFolder(QStringLiteral("/after"));
    QVERIFY(sim.end());
    QCOMPARE(sim.boxes.shown().size(), 1);
    QCOMPARE(fareFolderIn(path), QStringLiteral("/after"));
    QVERIFY(!QFileInfo::exists(lockPath));
}

// What killed saves left beside the file (its name, a dot, six letters of both cases), older
// than the start, goes at the start of the program that holds the file; nothing else does.
void SettingsKeepingTest::leftoversOfKilledSavesGoAtTheStart() {
    TempFolder folder;
    folder.write(kFileName, settingsOf(QStringLiteral("/mine")));
    const QDateTime past = QDateTime::currentDateTimeUtc().addSecs(-3600);
    const QDateTime later = QDateTime::currentDateTimeUtc().addSecs(3600);
    const QStringList removed{QStringLiteral("517.in4.kQzTbW"), QStringLiteral("517.in4.Aaaaaa"),
                              QStringLiteral("517.in4.bad.PqRsTu")};
    const QStringList kept{
        QStringLiteral("517.in4.backup"), QStringLiteral("517.in4.BEFORE"),
        QStringLiteral("517.in4.kQz1bW"), QStringLiteral("517.in4.kQzTbWx"),
        QStringLiteral("517.in4.kQzTb"),  QStringLiteral("518.in4.kQzTbW"),
        QStringLiteral("517.in4kQzTbWa"), QStringLiteral("other.kQzTbW"),
    };
    for (const QString& name : removed + kept) {
        setChanged(folder.write(name, settingsOf(name)), past);
    }
    // Written after the start: a save of another program of the model, under way.
    setChanged(folder.write(QStringLiteral("517.in4.NeWeRr"), "x"), later);
    QVERIFY(QDir().mkdir(folder.path(QStringLiteral("517.in4.FoLdEr"))));
    setChanged(folder.path(QStringLiteral("517.in4.FoLdEr")), past);
    const QString target = folder.write(QStringLiteral("target"), "the link's");
    QVERIFY(QFile::link(target, folder.path(QStringLiteral("517.in4.LiNkEd"))));
    setChanged(folder.path(QStringLiteral("517.in4.LiNkEd")), past);

    Simulator sim(folder.folder());
    sim.start();
    QCOMPARE(sim.boxes.texts(), QStringList());
    const QDir dir(folder.folder());
    for (const QString& name : removed) {
        QVERIFY2(!QFileInfo::exists(dir.filePath(name)), qPrintable(name));
    }
    for (const QString& name : kept) {
        QVERIFY2(QFileInfo(dir.filePath(name)).isFile(), qPrintable(name));
    }
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("517.in4.NeWeRr"))));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("517.in4.FoLdEr"))).isDir());
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("517.in4.LiNkEd"))).isSymLink());
    QCOMPARE(readAll(target), QByteArray("the link's"));

    // A second program of the model leaves the first one's folder alone.
    const QString leftover = folder.write(QStringLiteral("517.in4.ZyXwVu"), "x");
    setChanged(leftover, past);
    Simulator second(folder.folder());
    second.start();
    QVERIFY(QFileInfo::exists(leftover));
}

// The zoom and the rest of the board's showing live beside the speech's settings, written at
// each change the user makes; the model's settings file is the same whatever the zoom.
void SettingsKeepingTest::theBoardsShowingIsKeptInAFileOfItsOwn() {
    TempFolder program;
    TempFolder configHome;
    const QString config = configHome.path(QStringLiteral("fareboard"));
    QByteArray unzoomed;
    {
        Simulator sim(program.folder(), config);
        sim.start();
        QVERIFY(sim.end());
        unzoomed = readAll(program.path(kFileName));
        QVERIFY(!QFileInfo::exists(BoardShowingFile::path(config)));
    }
    QVERIFY(QDir().mkpath(config));
    program.write(kFileName, unzoomed);
    const QString path = BoardShowingFile::path(config);
    BoardShowingFile::save(path, {2, {}, 0x00FF00, false});
    Simulator sim(program.folder(), config);
    sim.start();
    Form1& board = sim.system.form1();
    QCOMPARE(board.zoom(), 2);
    QCOMPARE(board.size(), BoardLayout::kWindowSize * 2);
    QCOMPARE(board.showing().background, OleColor(0x00FF00));
    // The board's keys work from the panel, which has the keyboard from the start.
    QVERIFY(QTest::qWaitForWindowActive(&sim.system.panel()));
    QTest::keyClick(&sim.system.panel(), Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(board.zoom(), 3);
    QTest::keyClick(&sim.system.panel(), Qt::Key_F11);
    QVERIFY(board.isFullScreenShown());
    QTest::keyClick(&sim.system.panel(), Qt::Key_Escape);
    QVERIFY(!board.isFullScreenShown());
    QTRY_COMPARE(board.size(), BoardLayout::kWindowSize * 3);
    QCOMPARE(BoardShowingFile::load(path).zoom, 3);
    QCOMPARE(BoardShowingFile::load(path).background, OleColor(0x00FF00));
    QVERIFY(sim.end());
    QCOMPARE(readAll(program.path(kFileName)), unzoomed);
    // The end's question alone.
    QCOMPARE(sim.boxes.texts().size(), 1);
}

void SettingsKeepingTest::aShowingThatCannotBeSavedIsTold() {
    TempFolder program;
    TempFolder configHome;
    const QString config = configHome.path(QStringLiteral("fareboard"));
    QVERIFY(QDir().mkpath(BoardShowingFile::path(config)));
    Simulator sim(program.folder(), config);
    sim.start();
    sim.system.form1().findChild<QAction*>(QStringLiteral("zoom2"))->trigger();
    QCOMPARE(sim.system.form1().zoom(), 2);
    QCOMPARE(sim.boxes.texts().size(), 1);
    QVERIFY(sim.boxes.texts().first().startsWith(BoardShowingTexts::kSaveFailed));
    QVERIFY(sim.boxes.texts().first().contains(BoardShowingFile::path(config)));
}

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::SettingsKeepingTest)

#include "test_settings_keeping.moc"
