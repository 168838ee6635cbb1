// mdlIniIo: the loading and saving of the settings file, and its messages.
#pragma once

#include "core/settings/SettingsPath.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace fareboard {

class AppError;
class Form1;
class MessageBoxes;
class OptionsModel;
class PanelSettings;
class SettingsLock;
class frmOption;
struct SettingsRecord;

// The texts of the settings file's messages, shared by the module and its tests.
namespace IniIoTexts {
// "エラー Code:<number>\r\n内容:<description>\r\nファイル:<path>", then that the settings were
// not saved and what to do about the reason.
QString saveFailure(const AppError& error, const QString& path);
// The damaged file could not be kept as its .bad copy (badPath), so nothing was saved.
QString damagedNotKept(const AppError& error, const QString& badPath);
// The load's failure with its module line and the file, then what becomes of the file: kept as
// its .bad copy before the end saves over it, or, where no ordinary file lies, to be removed.
QString loadFailure(const AppError& error, const QString& path, bool ordinaryFile);
// At the start, when another running program holds the file.
QString sharedAtStart(const QString& path);
// At the end of that program: whether to save over the other's settings.
QString overwriteShared(const QString& path);
} // namespace IniIoTexts

// The settings file of the simulated model: everything the user set on the options dialog,
// the control panel's state, both windows' places, the colour chooser's custom colours and
// the digit settings of the fare cells. Read once as the board's load ends, written once when
// the user ends the program.
class mdlIniIo {
public:
    // The file's place is chosen here, once: the end writes where the start read. The options
    // are read from their model, and set back through their dialog, which applies them.
    mdlIniIo(Form1& board, OptionsModel& options, frmOption& optionsDialog, PanelSettings& panel,
             MessageBoxes& boxes, const SettingsLocation& location);
    ~mdlIniIo();
    mdlIniIo(const mdlIniIo&) = delete;
    mdlIniIo& operator=(const mdlIniIo&) = delete;

    // Where the file is read and written.
    QString SettingsPath() const { return m_path; }
    // Where a file that failed to load is kept before the end saves over it.
    QString damagedCopyPath() const;
    // Collects the state and writes the file whole; a failure is shown and the previous file
    // stays as it was. A file that failed to load is first kept as its .bad copy; a file that
    // another running program held at the start is written only when the user says so.
    void SaveIni();
    // Claims the file for this program (another holding it is told), removes what killed
    // saves left beside it, reads it and hands each part to its owner, then applies the
    // options. No file: the defaults stay, silently. Any other failure (unreadable, too short,
    // a value a control refuses) is shown and ends the load; what was applied before it stays.
    void LoadIni();

private:
    void claimFile();
    bool keepDamagedFile();
    void apply(const SettingsRecord& record);

    Form1& m_board;
    OptionsModel& m_options;
    frmOption& m_optionsDialog;
    PanelSettings& m_panel;
    MessageBoxes& m_boxes;
    QString m_path;
    // The user's configuration folder, made at the start, when it keeps the file.
    QString m_folderToMake;
    QDateTime m_started;
    std::unique_ptr<SettingsLock> m_lock;
    bool m_damaged = false;
};

} // namespace fareboard
