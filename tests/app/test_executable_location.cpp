// Tests of ExecutableLocation: the program's folder, model and samples from its name.
#include "Simulator.h"
#include "app/ExecutableLocation.h"
#include "board/ChimeiCtl_E.h"
#include "board/Form1.h"
#include "board/M_Degit.h"
#include "options/frmOption.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace fareboard::test {

// The program's folder and model number, from the name it was started by.
class ExecutableLocationTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs these private slots in order and calls a slot ending in _data first, to fill
    // the table; the slot of the same name without the ending then runs once for each row.
    void executableLocation_data();
    void executableLocation();
    void executableLocationKeepsLinksAndSearchesPath();
    void installedSamples_data();
    void installedSamples();
    void anInstalledProgramWithNoFoldersSetReadsItsSamples();
    void aFolderTheUserSetIsKept();
};

// The test creates none of these paths, so the expected folder and model must not depend on such a
// program existing.
void ExecutableLocationTest::executableLocation_data() {
    QTest::addColumn<QString>("argv0");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("model");
    QTest::newRow("absolute") << "/opt/bus/517"
                              << "/home/u"
                              << "/opt/bus"
                              << "517";
    QTest::newRow("relative") << "./bin/fareboard"
                              << "/work"
                              << "/work/bin"
                              << "fareboard";
    // The name is joined to the current folder and the parent step is folded away: /a/b with
    // ../x/517 gives /a/b/../x, which must come back as /a/x.
    QTest::newRow("parent folder") << "../x/517"
                                   << "/a/b"
                                   << "/a/x"
                                   << "517";
    QTest::newRow("extension dropped") << "/opt/bus/517.exe"
                                       << "/"
                                       << "/opt/bus"
                                       << "517";
}

void ExecutableLocationTest::executableLocation() {
    QFETCH(QString, argv0);
    QFETCH(QString, current);
    QFETCH(QString, folder);
    QFETCH(QString, model);
    const ExecutableLocation location = ExecutableLocation::fromArgv0(argv0, current);
    QCOMPARE(location.folder, folder);
    QCOMPARE(location.modelNumber, model);
}

// A link carries the model number, so a link named 517 to a program named fareboard must give 517.
// Resolving the link to its target would give fareboard instead.
void ExecutableLocationTest::executableLocationKeepsLinksAndSearchesPath() {
    TempFolder folder;
    const QString program = folder.write(QStringLiteral("fareboard"), "#!/bin/sh\n");
    // A search of PATH customarily accepts only files that may be executed, so the plain text file
    // gets the execute permission.
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
    QVERIFY(QFile::link(program, folder.path(QStringLiteral("517"))));

    ExecutableLocation location =
        ExecutableLocation::fromArgv0(folder.path(QStringLiteral("517")), QStringLiteral("/"));
    QCOMPARE(location.modelNumber, QStringLiteral("517"));

    const QByteArray path = qgetenv("PATH");
    // The temporary folder goes in front, so its 517 is found before another program of that name.
    // The name has no slash and the current folder is /elsewhere, so the expected folder can come
    // only from PATH.
    qputenv("PATH", QFile::encodeName(QFileInfo(program).path()) + ":" + path);
    location = ExecutableLocation::fromArgv0(QStringLiteral("517"), QStringLiteral("/elsewhere"));
    // PATH is put back before the comparisons, because a failing QCOMPARE returns from the
    // function at once and would leave the changed value to the tests that follow.
    qputenv("PATH", path);
    QCOMPARE(location.folder, QFileInfo(program).path());
    QCOMPARE(location.modelNumber, QStringLiteral("517"));

    // Started with no name at all: the running file.
    location = ExecutableLocation::fromArgv0(QString(), QStringLiteral("/elsewhere"));
    QCOMPARE(location.modelNumber,
             QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
}

// The samples lie in share/fareboard/samples beside the program's bin/ folder, under any prefix.
void ExecutableLocationTest::installedSamples_data() {
    // Both program and made are relative to the temporary root. A slash at the end of made asks
    // for a folder; without it a plain file is made there. An empty found means no samples are
    // expected.
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("made"); // what the tree holds besides the program's folder
    QTest::addColumn<QString>("found");
    QTest::newRow("installed") << "opt/bus/bin"
                               << "opt/bus/share/fareboard/samples/"
                               << "opt/bus/share/fareboard/samples";
    // Samples exist at the top of this tree, but not under build/src/share, so they must not be
    // picked up.
    QTest::newRow("the build tree") << "build/src/app"
                                    << "samples/"
                                    << "";
    // The path is the right one, usr/share beside usr/bin, but existing is not enough: it must be
    // a folder.
    QTest::newRow("a file in the samples' place") << "usr/bin"
                                                  << "usr/share/fareboard/samples"
                                                  << "";
}

void ExecutableLocationTest::installedSamples() {
    QFETCH(QString, program);
    QFETCH(QString, made);
    QFETCH(QString, found);
    const TempFolder root;
    QVERIFY(QDir(root.folder()).mkpath(program));
    if (made.endsWith(u'/')) {
        QVERIFY(QDir(root.folder()).mkpath(made));
    } else {
        // Only the parent folders are made, which leaves the last name, samples, free for the
        // file.
        QVERIFY(QDir(root.folder()).mkpath(QFileInfo(made).path()));
        root.write(made, "not a folder");
    }
    QCOMPARE(ExecutableLocation::installedSamples(root.path(program)),
             found.isEmpty() ? QString() : root.path(found));
}

// Started from the menu in a folder with no routes, the installed program sets a sample route:
// its options name the samples, and the route loads from them.
void ExecutableLocationTest::anInstalledProgramWithNoFoldersSetReadsItsSamples() {
    const TempFolder program;
    const QString samples = sourcePath(QStringLiteral("samples"));
    Simulator sim({program.folder(), QStringLiteral("517"), QString(), samples});
    sim.start();
    QCOMPARE(sim.system.options().fareFolder(), samples);
    QCOMPARE(sim.system.options().broadcastFolder(), samples);

    sim.keys(QStringLiteral("系12区1"));
    sim.clickPanel(QStringLiteral("Command1(1)"));
    // Compared before the board, so that a message raised while setting the route fails here, not
    // later as a wrong stop name.
    QCOMPARE(sim.boxes.texts(), QStringList());
    QCOMPARE(sim.system.form1().ChimeiCtl().shownName(), QStringLiteral("ＪＲ駅前（北口）"));
    QCOMPARE(sim.system.form1().Degit(1).litText(), QStringLiteral("170"));
}

// A fare folder of the user's own, kept in the settings, is not replaced by the samples, nor is
// the empty broadcast folder beside it filled with the samples' announcements.
void ExecutableLocationTest::aFolderTheUserSetIsKept() {
    const TempFolder program;
    const QString samples = sourcePath(QStringLiteral("samples"));
    // Both runs share this location, and so the program folder through which the first run's
    // settings reach the second.
    const ExecutableLocation location{program.folder(), QStringLiteral("517"), QString(), samples};
    {
        // The inner block ends and destroys the first simulator before the second starts, so the
        // two never use the folder at the same time.
        Simulator sim(location);
        sim.start();
        // The test never creates this folder: the path must be kept even though nothing is there.
        sim.system.options().setFareFolder(program.path(QStringLiteral("routes")));
        // The start has already filled in the samples here, as the test above shows, so the
        // broadcast folder has to be emptied by hand.
        sim.system.options().setBroadcastFolder(QString());
        QVERIFY(sim.end());
    }
    Simulator sim(location);
    sim.start();
    QCOMPARE(sim.system.options().fareFolder(), program.path(QStringLiteral("routes")));
    // An empty broadcast folder alone must not bring the samples back; the fare folder set beside
    // it shows that the user has chosen.
    QCOMPARE(sim.system.options().broadcastFolder(), QString());
}

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::ExecutableLocationTest)

#include "test_executable_location.moc"
