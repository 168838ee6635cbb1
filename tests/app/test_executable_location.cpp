#include "app/ExecutableLocation.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace fareboard::test {

// The program's folder and model number, from the name it was started by.
class ExecutableLocationTest : public QObject {
    Q_OBJECT
private slots:
    void executableLocation_data();
    void executableLocation();
    void executableLocationKeepsLinksAndSearchesPath();
};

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

void ExecutableLocationTest::executableLocationKeepsLinksAndSearchesPath() {
    TempFolder folder;
    const QString program = folder.write(QStringLiteral("fareboard"), "#!/bin/sh\n");
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
    QVERIFY(QFile::link(program, folder.path(QStringLiteral("517"))));

    ExecutableLocation location =
        ExecutableLocation::fromArgv0(folder.path(QStringLiteral("517")), QStringLiteral("/"));
    QCOMPARE(location.modelNumber, QStringLiteral("517"));

    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(QFileInfo(program).path()) + ":" + path);
    location = ExecutableLocation::fromArgv0(QStringLiteral("517"), QStringLiteral("/elsewhere"));
    qputenv("PATH", path);
    QCOMPARE(location.folder, QFileInfo(program).path());
    QCOMPARE(location.modelNumber, QStringLiteral("517"));

    // Started with no name at all: the running file.
    location = ExecutableLocation::fromArgv0(QString(), QStringLiteral("/elsewhere"));
    QCOMPARE(location.modelNumber,
             QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
}

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::ExecutableLocationTest)

#include "test_executable_location.moc"
