// Tests of the settings file as the program writes and reads it, at its end and start.
#include "Simulator.h"

#include "board/ChimeiCtl_E.h"
#include "board/Form1.h"
#include "board/M_Degit.h"
#include "core/fares/DataIo.h"
#include "core/platform/AppError.h"
#include "core/settings/SettingsFile.h"
#include "operation/ReversedScrollBar.h"
#include "operation/frmCtl.h"
#include "options/OptionTexts.h"
#include "options/frmOption.h"
#include "options/mdlIniIo.h"
#include "support/FileSizeLimit.h"
#include "support/ReadOnlyFolder.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

#include <sys/stat.h>

namespace fareboard::test {

namespace {

const QDate kFirstStartDay(2008, 3, 15);
const QString kFileName = QStringLiteral("517.in4");

// The error of a number as the settings file meets it here: the folder or the FIFO at its path
// is told by what it is.
AppError errorOf(ErrorNumber number) {
    switch (number) {
    case ErrorNumber::PathFileAccessError:
        return AppError::notAFile(NotAFile::Folder);
    case ErrorNumber::DeviceUnavailable:
        return AppError::notAFile(NotAFile::Fifo);
    default:
        return AppError(number);
    }
}

QString loadFailure(ErrorNumber number, const QString& path, bool ordinaryFile = true) {
    return IniIoTexts::loadFailure(errorOf(number), path, ordinaryFile);
}

QString saveFailure(ErrorNumber number, const QString& path) {
    return IniIoTexts::saveFailure(errorOf(number), path);
}

// A value the user could give each option that is not its default: texts with Japanese in
// them, the grey state of one check box, the last entry of every list, the other button of
// every group.
OptionValue changedValue(int field) {
    const OptionField& spec = kOptionFields[size_t(field)];
    switch (spec.type) {
    case FieldType::Text:
        return {0, field == optionField("Label10")
                       ? QStringLiteral("2031/12/24")
                       : QStringLiteral("/home/利用者/運賃%1").arg(field)};
    case FieldType::Check:
        return {field == optionField("Check2") ? 2 : 1, {}};
    case FieldType::Colour:
        return {0x102030 + field, {}};
    case FieldType::Int16:
        return {int32_t(OptionTexts::optionListEntries(field).size()) - 1, {}};
    case FieldType::Option:
        return {spec.defaultValue == 0 ? kOptionSelected : 0, {}};
    case FieldType::Int32:
        break;
    }
    return {};
}

QString controlOf(int field) {
    const std::string_view control = kOptionFields[size_t(field)].control;
    return QString::fromLatin1(control.data(), qsizetype(control.size()));
}

// A settings file with some options, the panel and both places away from their defaults.
SettingsRecord storedRecord() {
    SettingsRecord record;
    record.options = defaultOptionInfo(QStringLiteral("2008/03/15"));
    record.options[size_t(optionField("Text2(0)"))].text = QStringLiteral("/bus/運賃");
    record.options[size_t(optionField("Check1"))].number = 1;
    record.options[size_t(optionField("Command8(0)"))].number = 0x203040;
    record.options[size_t(optionField("txtSelectSound(0)"))].text = QStringLiteral("/bus/s0.wav");
    record.panel = {0, 40, 2500, 1, 0, -300, 4500};
    record.board = {-1800, 600};
    record.degits[39] = {3, 1, 1};
    return record;
}

// Whether the board shows this row of the loaded route: its fares under the ticket numbers
// and its stop's name.
bool showsRow(BoardSystem& system, int row) {
    const FareRow& fares = system.dataIo().FareTable(row);
    for (int n = 3; n <= 40; ++n) {
        if (system.form1().Degit(n).Value() != DegitValue(fares.Cols[size_t(n - 1)])) {
            return false;
        }
    }
    return system.form1().ChimeiCtl().shownName() == fares.StopName;
}

// Keys a route and its section on the keypad and presses "リセット".
void keyRoute(Simulator& sim, const QString& keys) {
    sim.keys(keys);
    sim.clickPanel(QStringLiteral("Command1(1)"));
}

// Chooses the sample routes' folder for the fare and the broadcast data with the "..." of the
// first page, while the options are open.
void chooseSampleFolders(Simulator& sim) {
    sim.choosers.setFolderResult(sourcePath(QStringLiteral("samples")));
    sim.whileOptionsOpen([&sim] {
        frmOption& options = sim.system.optionsDialog();
        sim.click(options, QStringLiteral("Option1(0)"));
        sim.click(options, QStringLiteral("Command3(0)"));
        sim.click(options, QStringLiteral("Command3(1)"));
    });
    sim.clickPanel(QStringLiteral("Command4"));
}

} // namespace

class SettingsFileTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartIsSilentAndEndWritesTheDefaults();
    void everythingSetComesBackAtTheNextStart();
    void refusedFileStopsTheLoadWhereItFails_data();
    void refusedFileStopsTheLoadWhereItFails();
    void cellCountIsReadButAlwaysFortyCellsFollow();
    void failedSaveKeepsThePreviousFileAndStillEnds_data();
    void failedSaveKeepsThePreviousFileAndStillEnds();
    void configurationFolderOnlyWhenTheProgramFolderIsNotWritable();
    void aDayOnTheBoardIsThereTheNextDay();
};

// No file: no message, the defaults. The end writes them: 488 bytes as the golden file, and the
// same bytes again at the next end.
void SettingsFileTest::firstStartIsSilentAndEndWritesTheDefaults() {
    TempFolder folder;
    const QString path = folder.path(kFileName);
    QByteArray first;
    {
        Simulator sim(folder.folder(), {}, kFirstStartDay);
        sim.start();
        QCOMPARE(sim.system.settings().SettingsPath(), path);
        QCOMPARE(sim.system.form1().pos(), QPoint(0, 0));
        QVERIFY(sim.boxes.shown().isEmpty());
        QVERIFY(sim.end());
        QCOMPARE(sim.boxes.shown().size(), 1); // the question, nothing more
        first = readAll(path);
    }
    QCOMPARE(first.size(), 488);
    // Two empty folders, Check1, the three label colours.
    QCOMPARE(first.left(18).toHex(' '),
             QByteArray("00 00 00 00 00 00 00 80 00 00 00 c0 00 00 00 c0 00 00"));
    QCOMPARE(first, readAll(sourcePath(QStringLiteral("tests/data/first-start-517.in4"))));

    Simulator again(folder.folder(), {}, QDate(2030, 1, 1));
    again.start();
    QVERIFY(again.end());
    QCOMPARE(again.boxes.shown().size(), 1);
    QCOMPARE(readAll(path), first);
}

// Every option on every page, the panel, both windows' places (off the screen too), the cell
// settings and the custom colours, saved at the end and read back by a fresh start.
void SettingsFileTest::everythingSetComesBackAtTheNextStart() {
    TempFolder folder;
    OptionInfo saved;
    CustomColors custom{};
    {
        Simulator sim(folder.folder());
        sim.start();
        OptionsModel& options = sim.system.options();
        for (int field = 0; field < kOptionFieldCount; ++field) {
            options.setValue(field, changedValue(field));
        }
        saved = options.GetOptionInfo();
        options.customColors()[3] = 0x123456;
        options.customColors()[16] = 0x654321;
        custom = options.customColors();

        sim.choosers.setDlg100Values(FakeChoosers::Dlg100Values{1, 2, 1});
        QTest::mouseDClick(&sim.system.form1().Degit(5), Qt::LeftButton, {}, QPoint(10, 10));
        frmCtl& panel = sim.system.panel();
        panel.findChild<ReversedScrollBar*>(QStringLiteral("HScroll1(0)"))->setShownValue(40);
        panel.findChild<ReversedScrollBar*>(QStringLiteral("HScroll1(1)"))->setShownValue(2500);
        sim.clickPanel(QStringLiteral("Check2"));
        sim.clickPanel(QStringLiteral("Check4"));
        QTest::mouseDClick(panel.findChild<QWidget*>(QStringLiteral("Frame1(1)")), Qt::LeftButton,
                           {}, QPoint(5, 170));
        QCOMPARE(panel.EntryMode(), int16_t(1));
        sim.system.form1().move(-120, -45);
        panel.move(-30, 380);
        QVERIFY(sim.end());
    }
    QVERIFY(saved != defaultOptionInfo(QStringLiteral("2024/04/01")));

    Simulator sim(folder.folder());
    sim.start();
    QCOMPARE(sim.boxes.texts(), QStringList());
    OptionsModel& options = sim.system.options();
    for (int field = 0; field < kOptionFieldCount; ++field) {
        QVERIFY2(options.value(field) == saved[size_t(field)], qPrintable(controlOf(field)));
    }
    QCOMPARE(options.customColors(), custom);
    // The enabling rules follow the stored values once the controls are built.
    frmOption& dialog = sim.system.optionsDialog();
    dialog.ensureControls();
    QVERIFY(dialog.findChild<QGroupBox*>(QStringLiteral("Frame3"))->isEnabled());
    QVERIFY(!dialog.findChild<QGroupBox*>(QStringLiteral("Frame6(1)"))->isHidden());
    QVERIFY(dialog.findChild<QComboBox*>(QStringLiteral("Combo4(4)"))->isEnabled());
    QVERIFY(!dialog.findChild<QGroupBox*>(QStringLiteral("Frame7"))->isHidden());
    QCOMPARE(dialog.findChild<QCheckBox*>(QStringLiteral("Check2"))->checkState(),
             Qt::PartiallyChecked);
    const auto& preview = *dialog.findChild<M_Degit*>(QStringLiteral("M_Degit1"));
    QCOMPARE(preview.DegitForeColor(), options.digitLitColour());

    // The board: the cells' settings and colours, blank until the first refresh; the stop
    // name's colours; the labels shown in the OFF colour.
    Form1& board = sim.system.form1();
    for (int n = 1; n <= 40; ++n) {
        const M_Degit& cell = board.Degit(n);
        QCOMPARE((DegitInfo{cell.Shift(), cell.ZeroMode(), cell.FillZero()}), (DegitInfo{2, 1, 1}));
        QCOMPARE(cell.BackColor(), options.digitBackColour());
        QCOMPARE(cell.Value(), DegitValue(QStringLiteral(" ")));
    }
    QCOMPARE(board.TimeDegit(1).BaseForeColor(), options.digitUnlitColour());
    QCOMPARE(board.ChimeiCtl().ForeColor(), options.chimeiForeColour());
    QVERIFY(!board.lblSeiriNum(7).isHidden());
    QCOMPARE(Form1::foreColor(board.lblSeiriNum(7)), options.labelColour(0));

    frmCtl& panel = sim.system.panel();
    QCOMPARE(panel.EntryMode(), int16_t(1));
    QCOMPARE(panel.findChild<ReversedScrollBar*>(QStringLiteral("HScroll1(0)"))->shownValue(), 40);
    QCOMPARE(board.ChimeiCtl().ScrollStartWait(), 2500);
    QVERIFY(panel.LateNight());
    QCOMPARE(panel.width(), 9000 / 15 - 6);
    QCOMPARE(board.pos(), QPoint(-120, -45));
    QCOMPARE(panel.pos(), QPoint(-30, 380));
}

// A file the load refuses: its message, and what came before the refusal stays applied.
void SettingsFileTest::refusedFileStopsTheLoadWhereItFails_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("kind"); // "file", or what else lies at the settings path
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("cellsColoured"); // the digit colours, before every option
    QTest::addColumn<bool>("folderSet");     // the first option
    QTest::addColumn<bool>("soundSet");      // an option of the sound page
    QTest::addColumn<bool>("panelPlaced");
    QTest::addColumn<bool>("boardPlaced");

    const SettingsRecord good = storedRecord();
    const auto bytesWith = [&good](const std::function<void(SettingsRecord&)>& change) {
        SettingsRecord record = good;
        change(record);
        return encodeSettings(record);
    };
    const QByteArray whole = encodeSettings(good);
    QTest::newRow("whole and sound")
        << whole << "file" << 0 << true << true << true << true << true;
    QTest::newRow("list position beyond its list") << bytesWith([](SettingsRecord& r) {
        r.options[size_t(optionField("Combo2"))].number = 12;
    }) << "file" << 9 << true << true << false << false
                                                   << false;
    QTest::newRow("check state 3") << bytesWith([](SettingsRecord& r) {
        r.options[size_t(optionField("Check3(1)"))].number = 3;
    }) << "file" << 9 << true << true
                                   << false << false << false;
    QTest::newRow("scroll speed beyond its bar")
        << bytesWith([](SettingsRecord& r) { r.panel.ScrollSpeed = 2001; }) << "file" << 9 << true
        << true << true << true << false;
    QTest::newRow("entry mode 2") << bytesWith([](SettingsRecord& r) { r.panel.EntryMode = 2; })
                                  << "file" << 9 << true << true << true << true << false;
    QTest::newRow("ends inside the first text")
        << whole.left(3) << "file" << 62 << false << false << false << false << false;
    QTest::newRow("ends before the last cell")
        << whole.chopped(1) << "file" << 62 << false << false << false << false << false;
    QTest::newRow("empty") << QByteArray() << "file" << 62 << false << false << false << false
                           << false;
    QTest::newRow("a folder") << QByteArray() << "folder" << 75 << false << false << false << false
                              << false;
    QTest::newRow("a FIFO, without waiting")
        << QByteArray() << "fifo" << 68 << false << false << false << false << false;
}

void SettingsFileTest::refusedFileStopsTheLoadWhereItFails() {
    QFETCH(QByteArray, file);
    QFETCH(QString, kind);
    QFETCH(int, error);
    QFETCH(bool, cellsColoured);
    QFETCH(bool, folderSet);
    QFETCH(bool, soundSet);
    QFETCH(bool, panelPlaced);
    QFETCH(bool, boardPlaced);
    TempFolder folder;
    const QString path = folder.path(kFileName);
    if (kind == "folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        folder.write(kFileName, file);
    }

    Simulator sim(folder.folder());
    sim.start();
    if (error == 0) {
        QCOMPARE(sim.boxes.shown().size(), 0);
    } else {
        QCOMPARE(sim.boxes.shown().size(), 1);
        const FakeMessageBoxes::Shown& box = sim.boxes.shown().first();
        QCOMPARE(box.text, loadFailure(ErrorNumber(error), path, kind == "file"));
        QCOMPARE(box.caption, QString());
        QCOMPARE(box.icon, MessageIcon::None);
        QCOMPARE(box.buttons, MessageButtons::Ok);
    }
    const OptionsModel& options = sim.system.options();
    Form1& board = sim.system.form1();
    QCOMPARE(board.Degit(9).BackColor() == 0x203040, cellsColoured);
    QCOMPARE(options.fareFolder() == QStringLiteral("/bus/運賃"), folderSet);
    QCOMPARE(options.soundSlot(SoundSlot::RouteSetting) == QStringLiteral("/bus/s0.wav"), soundSet);
    QCOMPARE(sim.system.panel().pos() == QPoint(-20, 300), panelPlaced);
    QCOMPARE(board.pos() == QPoint(-120, 40), boardPlaced);
    // The options are applied to the board only by a load that went to its end.
    QCOMPARE(!board.lblSeiriNum(1).isHidden(), error == 0);
    QCOMPARE(board.Degit(40).Shift(), int16_t(cellsColoured ? 3 : 1));
}

// The count before the cells is read and not used; whatever follows the cells is ignored.
void SettingsFileTest::cellCountIsReadButAlwaysFortyCellsFollow() {
    SettingsRecord record = storedRecord();
    for (int n = 0; n < 40; ++n) {
        record.degits[size_t(n)] = {int16_t(n % 4), 0, 0};
    }
    QByteArray bytes = encodeSettings(record);
    const qsizetype count = bytes.size() - 40 * 6 - 2;
    QCOMPARE(bytes.mid(count, 2), QByteArray("\x28\x00", 2));
    bytes[count] = 7;
    bytes += QByteArray(50, '\xFF');
    QCOMPARE(decodeSettings(bytes).degitCount, int16_t(7));

    TempFolder folder;
    folder.write(kFileName, bytes);
    Simulator sim(folder.folder());
    sim.start();
    QCOMPARE(sim.boxes.texts(), QStringList());
    for (int n = 1; n <= 40; ++n) {
        QCOMPARE(sim.system.form1().Degit(n).Shift(), int16_t((n - 1) % 4));
    }
    // Written again, the count says 40 and the tail is gone.
    QVERIFY(sim.end());
    const QByteArray saved = readAll(folder.path(kFileName));
    QCOMPARE(saved.size(), count + 2 + 40 * 6);
    QCOMPARE(saved.mid(count, 2), QByteArray("\x28\x00", 2));
}

void SettingsFileTest::failedSaveKeepsThePreviousFileAndStillEnds_data() {
    QTest::addColumn<QString>("cause");
    QTest::addColumn<int>("error");
    QTest::newRow("folder cannot be written") << "read-only" << 70;
    QTest::newRow("disk full") << "full" << 61;
    QTest::newRow("a FIFO at the path") << "fifo" << 68;
}

// Whatever stops the write, the user is told, the previous file is as it was and the program
// ends.
void SettingsFileTest::failedSaveKeepsThePreviousFileAndStillEnds() {
    QFETCH(QString, cause);
    QFETCH(int, error);
    const QByteArray previous = encodeSettings(storedRecord());
    TempFolder writable;
    ReadOnlyFolder readOnly({{kFileName, previous}});
    QString folder = writable.folder();
    if (cause == "read-only") {
        FAREBOARD_REQUIRE_READ_ONLY(readOnly);
        folder = readOnly.folder();
    } else if (cause == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(writable.path(kFileName)).constData(), 0600), 0);
    } else {
        writable.write(kFileName, previous);
    }

    Simulator sim(folder);
    sim.start();
    // A folder that takes no lock file is no other program's: nothing is said at the start.
    QCOMPARE(sim.boxes.texts().size(), cause == "fifo" ? 1 : 0);
    sim.boxes.clear();
    sim.system.options().setFareFolder(QStringLiteral("/changed"));
    bool ended = false;
    if (cause == "full") {
        const FileSizeLimit limit(100);
        ended = sim.end();
    } else {
        ended = sim.end();
    }
    QVERIFY(ended);
    const QString path = QDir(folder).filePath(kFileName);
    QCOMPARE(sim.boxes.texts().size(), 2);
    const FakeMessageBoxes::Shown& box = sim.boxes.shown().last();
    QCOMPARE(box.text, saveFailure(ErrorNumber(error), path));
    QVERIFY(box.text.contains(QStringLiteral("設定は保存されていません")));
    QCOMPARE(box.caption, QString());
    QCOMPARE(box.icon, MessageIcon::None);
    if (cause == "fifo") {
        QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
    } else {
        QCOMPARE(readAll(path), previous);
    }
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden).size(), 1);
}

// An installed program keeps its settings in the user's configuration folder, and only then.
void SettingsFileTest::configurationFolderOnlyWhenTheProgramFolderIsNotWritable() {
    TempFolder configHome;
    const QString config = configHome.path(QStringLiteral("fareboard"));
    {
        TempFolder program;
        Simulator sim(program.folder(), config);
        sim.start();
        QVERIFY(sim.end());
        QVERIFY(QFileInfo(program.path(kFileName)).isFile());
        QVERIFY(!QFileInfo::exists(config));
    }

    // A file beside a program the user cannot write to is not theirs: it is not read.
    SettingsRecord foreign = storedRecord();
    foreign.options[size_t(optionField("Text2(0)"))].text = QStringLiteral("/system");
    const QByteArray foreignBytes = encodeSettings(foreign);
    ReadOnlyFolder installed({{kFileName, foreignBytes}});
    FAREBOARD_REQUIRE_READ_ONLY(installed);
    {
        Simulator sim(installed.folder(), config);
        sim.start();
        QCOMPARE(sim.system.options().fareFolder(), QString());
        sim.system.options().setFareFolder(QStringLiteral("/mine"));
        QVERIFY(sim.end());
        QCOMPARE(sim.boxes.shown().size(), 1);
    }
    QVERIFY(QFileInfo(QDir(config).filePath(kFileName)).isFile());
    QCOMPARE(readAll(installed.path(kFileName)), foreignBytes);
    Simulator sim(installed.folder(), config);
    sim.start();
    QCOMPARE(sim.system.options().fareFolder(), QStringLiteral("/mine"));
}

// A day as a user has it, through the windows alone: the folders chosen, a route keyed and
// stepped, the display erased and shown, options changed on several pages and confirmed, the
// program ended with "はい". The next start has it all back; a start on a damaged file says so
// and still gives a board to work with, and its end writes a whole file again.
void SettingsFileTest::aDayOnTheBoardIsThereTheNextDay() {
    TempFolder folder;
    const QString samples = sourcePath(QStringLiteral("samples"));
    constexpr OleColor kGreen(0x00FF00);
    {
        Simulator sim(folder.folder());
        sim.start();
        QVERIFY(sim.boxes.shown().isEmpty());
        chooseSampleFolders(sim);
        keyRoute(sim, QStringLiteral("系12区3"));
        QCOMPARE(sim.boxes.texts(), QStringList());
        QVERIFY(showsRow(sim.system, 3));
        sim.clickPanel(QStringLiteral("Command2(1)"));
        sim.clickPanel(QStringLiteral("Command2(1)"));
        sim.clickPanel(QStringLiteral("Command2(0)"));
        QVERIFY(showsRow(sim.system, 4));

        Form1& board = sim.system.form1();
        sim.clickPanel(QStringLiteral("Check1"));
        QCOMPARE(board.ChimeiCtl().shownName(), QString());
        QCOMPARE(board.Degit(3).litText().trimmed(), QString());
        sim.clickPanel(QStringLiteral("Check1"));
        QVERIFY(showsRow(sim.system, 4));

        sim.choosers.setColourResult(kGreen);
        sim.choosers.setFileResult(QStringLiteral("/音/route.wav"));
        sim.whileOptionsOpen([&sim] {
            frmOption& options = sim.system.optionsDialog();
            sim.click(options, QStringLiteral("Option1(1)"));
            QTest::keyClick(options.findChild<QCheckBox*>(QStringLiteral("Check1")), Qt::Key_Space);
            QTest::keyClick(options.findChild<QComboBox*>(QStringLiteral("Combo2")), Qt::Key_Down);
            sim.click(options, QStringLiteral("Option1(2)"));
            sim.click(options, QStringLiteral("Command8(2)"));
            sim.click(options, QStringLiteral("Option1(4)"));
            sim.click(options, QStringLiteral("cmdSelectSound(0)"));
        });
        sim.clickPanel(QStringLiteral("Command4"));
        QVERIFY(!board.lblSeiriNum(1).isHidden());
        QCOMPARE(board.lblSeiriNum(1).text(), QStringLiteral("０"));
        QCOMPARE(board.Degit(3).DegitForeColor(), kGreen);
        QVERIFY(showsRow(sim.system, 4));
        sim.clickPanel(QStringLiteral("Check2"));
        board.move(-60, 30);
        QVERIFY(sim.end());
    }
    const QByteArray saved = readAll(folder.path(kFileName));

    {
        Simulator sim(folder.folder());
        sim.start();
        QCOMPARE(sim.boxes.texts(), QStringList());
        const OptionsModel& options = sim.system.options();
        QCOMPARE(options.fareFolder(), samples);
        QCOMPARE(options.broadcastFolder(), samples);
        QCOMPARE(options.soundSlot(SoundSlot::RouteSetting), QStringLiteral("/音/route.wav"));
        Form1& board = sim.system.form1();
        QCOMPARE(board.pos(), QPoint(-60, 30));
        QVERIFY(!board.lblSeiriNum(1).isHidden());
        QCOMPARE(board.lblSeiriNum(1).text(), QStringLiteral("０"));
        QVERIFY(sim.system.panel().LateNight());
        keyRoute(sim, QStringLiteral("系12区2"));
        QCOMPARE(sim.boxes.texts(), QStringList());
        QVERIFY(showsRow(sim.system, 2));
        QCOMPARE(board.Degit(3).DegitForeColor(), kGreen);
    }

    folder.write(kFileName, saved.chopped(1));
    Simulator sim(folder.folder());
    sim.start();
    QCOMPARE(sim.boxes.texts(),
             QStringList{loadFailure(ErrorNumber::InputPastEndOfFile, folder.path(kFileName))});
    sim.boxes.clear();
    chooseSampleFolders(sim);
    keyRoute(sim, QStringLiteral("系305区1"));
    sim.clickPanel(QStringLiteral("Command2(1)"));
    QCOMPARE(sim.boxes.texts(), QStringList());
    QVERIFY(showsRow(sim.system, 2));
    QVERIFY(sim.end());
    QCOMPARE(decodeSettings(readAll(folder.path(kFileName)))
                 .options[size_t(optionField("Text2(0)"))]
                 .text,
             samples);
}

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::SettingsFileTest)

#include "test_settings_file.moc"
