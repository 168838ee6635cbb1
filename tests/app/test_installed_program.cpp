// Tests of the installed program, started from its menu entry and keyed as a user keys it.
#include "DesktopSession.h"
#include "core/sound/GstAudio.h"
#include "operation/frmCtlTexts.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <optional>

namespace fareboard::test {

namespace {

const QString kAppId = QStringLiteral(FAREBOARD_APP_ID);
// The sample route 12 from section 1: its first stop, and the fare of ticket 1 alone.
const QString kFirstStopShown = QStringLiteral("board ＪＲ駅前（北口）\t170") + QString(39, u'|');

// The keys of a desktop entry's main group, localised ones under their own names (Name[ja]).
QHash<QString, QString> desktopEntry(const QString& path) {
    QHash<QString, QString> keys;
    const QStringList lines = QString::fromUtf8(readAll(path)).split(u'\n');
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0 && !line.startsWith(u'#')) {
            keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
        }
    }
    return keys;
}

} // namespace

// This build installed into a temporary prefix, as `cmake --install` or `make install` does:
// what lands where, whether the desktop's tools accept it, and the installed program started
// from its menu entry in another folder, setting a sample route.
class InstalledProgramTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void installsTheProgramItsDataAndItsMenuEntry();
    void theMenuEntryNamesTheProgramInBothLanguages();
    void theAppStreamDataIsValid();
    void theIconsAreTheBoardAtEachSize();
    void startedFromTheMenuItSetsASampleRoute();
    void theInstalledProgramOpensItsSoundModule();

private:
    QString installed(const QString& relative) const { return m_prefix->path(relative); }

    std::optional<TempFolder> m_prefix;
};

void InstalledProgramTest::initTestCase() {
    m_prefix.emplace();
    const Run install = run(QStringLiteral(CMAKE_COMMAND_PATH),
                            {QStringLiteral("--install"), QStringLiteral(FAREBOARD_BINARY_DIR),
                             QStringLiteral("--prefix"), m_prefix->folder()});
    QVERIFY2(install.exitCode == 0, qPrintable(install.output));
}

void InstalledProgramTest::installsTheProgramItsDataAndItsMenuEntry() {
    const QStringList files{
        QStringLiteral("bin/fareboard"),
        QStringLiteral("bin/hy3tool"),
        QStringLiteral("bin/ticketcheck"),
        QStringLiteral("share/fareboard/BusWords.dic"),
        QStringLiteral("share/fareboard/samples/12.hy3"),
        QStringLiteral("share/fareboard/samples/12tp.csv"),
        QStringLiteral("share/fareboard/samples/305.hy3"),
        QStringLiteral("share/fareboard/samples/plugins/plain.4SP"),
        QStringLiteral("share/fareboard/samples/sounds/chime.mp3"),
        QStringLiteral("share/applications/%1.desktop").arg(kAppId),
        QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId),
        QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(kAppId),
    };
    for (const QString& file : files) {
        QVERIFY2(QFileInfo(installed(file)).isFile(), qPrintable(file));
    }
    QVERIFY(QFileInfo(installed(QStringLiteral("bin/fareboard"))).isExecutable());
    // Only the programs: no tests, benchmarks or fuzz targets.
    QCOMPARE(QDir(installed(QStringLiteral("bin"))).entryList(QDir::Files),
             (QStringList{QStringLiteral("fareboard"), QStringLiteral("hy3tool"),
                          QStringLiteral("readaloud"), QStringLiteral("ticketcheck")}));
}

void InstalledProgramTest::theMenuEntryNamesTheProgramInBothLanguages() {
    const QString path = installed(QStringLiteral("share/applications/%1.desktop").arg(kAppId));
    const QHash<QString, QString> entry = desktopEntry(path);
    QCOMPARE(entry.value(QStringLiteral("Name")), QStringLiteral("Fare Board Simulator"));
    QCOMPARE(entry.value(QStringLiteral("Name[ja]")), QStringLiteral("運賃表示器シミュレーター"));
    QCOMPARE(entry.value(QStringLiteral("Categories")), QStringLiteral("Education;Simulation;"));
    QCOMPARE(QStandardPaths::findExecutable(entry.value(QStringLiteral("Exec")),
                                            {installed(QStringLiteral("bin"))}),
             installed(QStringLiteral("bin/fareboard")));
    QCOMPARE(entry.value(QStringLiteral("Icon")), kAppId);
    if (QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty()) {
        QSKIP("desktop-file-validate (desktop-file-utils) is not installed");
    }
    const Run validate = run(QStringLiteral("desktop-file-validate"), {path});
    QVERIFY2(validate.exitCode == 0, qPrintable(validate.output));
}

void InstalledProgramTest::theAppStreamDataIsValid() {
    if (QStandardPaths::findExecutable(QStringLiteral("appstreamcli")).isEmpty()) {
        QSKIP("appstreamcli (appstream) is not installed");
    }
    const Run validate =
        run(QStringLiteral("appstreamcli"),
            {QStringLiteral("validate"), QStringLiteral("--no-net"),
             installed(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(kAppId))});
    QVERIFY2(validate.exitCode == 0, qPrintable(validate.output));
}

// Each bitmap is the drawing at its size: transparent corners around the dark case, and amber
// lit segments on it even at the smallest.
void InstalledProgramTest::theIconsAreTheBoardAtEachSize() {
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString file = installed(
            QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId));
        const QImage icon(file);
        QVERIFY2(!icon.isNull(), qPrintable(file));
        QCOMPARE(icon.size(), QSize(size, size));
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
        const QColor centre = icon.pixelColor(size / 2, size / 2);
        QVERIFY2(centre.lightness() < 128 || centre.red() > centre.blue() * 2, qPrintable(file));
        bool amber = false;
        for (int y = 0; y < size && !amber; ++y) {
            for (int x = 0; x < size && !amber; ++x) {
                const QColor colour = icon.pixelColor(x, y);
                amber = colour.red() > 140 && colour.green() * 2 > colour.red() &&
                        colour.green() * 20 < colour.red() * 17 && colour.blue() * 4 < colour.red();
            }
        }
        QVERIFY2(amber, qPrintable(file));
    }
}

// Started as the menu starts it (the entry's command found on the PATH) in an empty folder, by
// a user with no settings: the keys 系統 1 2 区間 1 リセット set route 12 from the installed
// samples, and the board shows its first stop and fare.
void InstalledProgramTest::startedFromTheMenuItSetsASampleRoute() {
    if (!canTypeIntoPrograms()) {
        QSKIP("typing into the program needs an X server and xdotool");
    }
    const TempFolder user;
    QVERIFY(QDir(user.folder()).mkpath(QStringLiteral("home")));
    QVERIFY(QDir(user.folder()).mkpath(QStringLiteral("work")));
    const QHash<QString, QString> entry =
        desktopEntry(installed(QStringLiteral("share/applications/%1.desktop").arg(kAppId)));
    const QString exec = entry.value(QStringLiteral("Exec"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), installed(QStringLiteral("bin")) + u':' +
                                                   environment.value(QStringLiteral("PATH")));
    environment.insert(QStringLiteral("HOME"), user.path(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       user.path(QStringLiteral("home/.config")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("FAREBOARD_BOARD_TRACE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("FAREBOARD_STARTUP_TRACE"), QStringLiteral("1"));

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(user.path(QStringLiteral("work")));
    program.setStandardErrorFile(QProcess::nullDevice());
    // As a launcher does: the command looked up on the PATH, argv[0] its bare name.
    program.start(QStringLiteral("/usr/bin/env"), {exec});
    QVERIFY(program.waitForStarted());
    const auto stop = qScopeGuard([&program] {
        program.kill();
        program.waitForFinished();
    });
    // The board painted: both windows are on the screen, the window manager has placed them.
    QVERIFY(
        waitForLine(program, [](const QString& line) { return line.startsWith(u"first-paint "); }));
    // The desktop tells the program's windows by their class: the entry's.
    const QString panel = windowTitled(program.processId(), frmCtlTexts::kCaption);
    QVERIFY(!panel.isEmpty());
    const Run windowClass =
        run(QStringLiteral("xprop"), {QStringLiteral("-id"), panel, QStringLiteral("WM_CLASS")});
    QVERIFY2(windowClass.output.trimmed().endsWith(
                 QStringLiteral(", \"") + entry.value(QStringLiteral("StartupWMClass")) + u'"'),
             qPrintable(windowClass.output));
    QVERIFY(typeInto(program.processId(), frmCtlTexts::kCaption,
                     {QStringLiteral("k"), QStringLiteral("1"), QStringLiteral("2"),
                      QStringLiteral("s"), QStringLiteral("1"), QStringLiteral("Return")}));
    QVERIFY(waitForLine(program, [](const QString& line) { return line == kFirstStopShown; }));
    // Nothing is written where it was started.
    QCOMPARE(
        QDir(user.path(QStringLiteral("work"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList());
}

// The installed program finds GStreamer's module from its own folder, and the module plays.
void InstalledProgramTest::theInstalledProgramOpensItsSoundModule() {
    const std::optional<GstAudio> audio = GstAudio::open(installed(QStringLiteral("bin")));
    QVERIFY(audio);
    const std::unique_ptr<SoundBackend> backend =
        audio->createSoundBackend(QStringLiteral("fakesink sync=true"));
    QVERIFY(backend);
    QVERIFY(backend->open(QStringLiteral("chime"),
                          installed(QStringLiteral("share/fareboard/samples/sounds/chime.mp3")),
                          SoundDevice::MpegVideo));
    backend->play(QStringLiteral("chime"), true);
    backend->close(QStringLiteral("chime"));
    // Outside this build's tree, where nothing is installed, there is no module to open.
    const TempFolder elsewhere;
    QVERIFY(!GstAudio::open(elsewhere.folder()));
}

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::InstalledProgramTest)

#include "test_installed_program.moc"
