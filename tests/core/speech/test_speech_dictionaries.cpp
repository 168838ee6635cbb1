// Tests of where the program finds its speech dictionaries.
#include "core/speech/SpeechDictionaries.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QDir>
#include <QTest>

namespace fareboard::test {

// Where the program finds the bus words: make run starts it from the build tree, an installed
// one runs from elsewhere, and a copy may carry the dictionary beside itself.
class SpeechDictionariesTest : public QObject {
    Q_OBJECT

private slots:
    void findsTheBusWords_data() {
        QTest::addColumn<QString>("executable");  // the program's folder, in the fixture
        QTest::addColumn<QStringList>("present"); // the dictionaries that exist
        QTest::addColumn<QString>("found");
        const QString built = QStringLiteral("build/src/core/speech/BusWords.dic");
        const QString installed = QStringLiteral("usr/share/fareboard/BusWords.dic");
        const QString beside = QStringLiteral("build/src/app/BusWords.dic");
        QTest::newRow("make run: the build tree's")
            << "build/src/app" << QStringList{built, installed} << built;
        QTest::newRow("installed: the installed one, not a build's")
            << "usr/bin" << QStringList{built, installed} << installed;
        QTest::newRow("one beside the program first")
            << "build/src/app" << QStringList{beside, built, installed} << beside;
        QTest::newRow("build tree without it: the installed one")
            << "build/src/app" << QStringList{installed} << installed;
        QTest::newRow("none") << "usr/bin" << QStringList{built} << "";
    }
    void findsTheBusWords() {
        QFETCH(QString, executable);
        QFETCH(QStringList, present);
        QFETCH(QString, found);
        const TempFolder root;
        for (const QString& file : present) {
            QVERIFY(QDir(root.folder()).mkpath(QFileInfo(root.path(file)).path()));
            root.write(file, "dictionary");
        }
        QVERIFY(QDir(root.folder()).mkpath(executable));
        const BusWordsLocations where{
            root.path(QStringLiteral("build")),
            root.path(QStringLiteral("build/src/core/speech/BusWords.dic")),
            root.path(QStringLiteral("usr/share/fareboard/BusWords.dic"))};
        QCOMPARE(busWordsDictionary(root.path(executable), where),
                 found.isEmpty() ? QString() : root.path(found));
    }

    // The program's own build names the installed dictionary from the installed program's
    // folder: a tree installed under another prefix than the configured one finds its own.
    void theInstalledOneIsFoundUnderAnyPrefix() {
        const TempFolder root;
        QVERIFY(QDir(root.folder()).mkpath(QStringLiteral("opt/bus/share/fareboard")));
        QVERIFY(QDir(root.folder()).mkpath(QStringLiteral("opt/bus/bin")));
        root.write(QStringLiteral("opt/bus/share/fareboard/BusWords.dic"), "dictionary");
        BusWordsLocations where = busWordsOfThisBuild();
        where.buildTree = root.path(QStringLiteral("build"));
        QCOMPARE(busWordsDictionary(root.path(QStringLiteral("opt/bus/bin")), where),
                 root.path(QStringLiteral("opt/bus/share/fareboard/BusWords.dic")));
    }

    // A folder that merely begins like the build tree's name is not inside it.
    void aSiblingOfTheBuildTreeIsOutsideIt() {
        const TempFolder root;
        QVERIFY(QDir(root.folder()).mkpath(QStringLiteral("build/src/core/speech")));
        root.write(QStringLiteral("build/src/core/speech/BusWords.dic"), "dictionary");
        const BusWordsLocations where{
            root.path(QStringLiteral("build")),
            root.path(QStringLiteral("build/src/core/speech/BusWords.dic")), QString()};
        QCOMPARE(busWordsDictionary(root.path(QStringLiteral("build-old/bin")), where), QString());
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::SpeechDictionariesTest)
#include "test_speech_dictionaries.moc"
