#pragma once

#include "options/SettingsPath.h"

#include <QString>

namespace fareboard {

class AppError;
class Form1;
class MessageBoxes;
class PanelSettings;
class frmOption;
struct SettingsRecord;

// The texts of the settings file's failure messages, shared by the module and its tests.
namespace IniIoTexts {
// "エラー Code:<number>\r\n内容:<description>", the load adding its module line.
QString saveFailure(const AppError& error);
QString loadFailure(const AppError& error);
} // namespace IniIoTexts

// The settings file of the simulated model: everything the user set on the options dialog,
// the control panel's state, both windows' places, the colour chooser's custom colours and
// the digit settings of the fare cells. Read once as the board's load ends, written once when
// the user ends the program.
class mdlIniIo {
public:
    mdlIniIo(Form1& board, frmOption& options, PanelSettings& panel, MessageBoxes& boxes,
             SettingsLocation location);

    // Where the file is read and written.
    QString SettingsPath() const;
    // Collects the state and writes the file whole; a failure is shown and the previous file
    // stays as it was.
    void SaveIni();
    // Reads the file and hands each part to its owner, then applies the options. No file: the
    // defaults stay, silently. Any other failure (unreadable, too short, a value a control
    // refuses) is shown and ends the load; what was applied before it stays.
    void LoadIni();

private:
    void apply(const SettingsRecord& record);

    Form1& m_board;
    frmOption& m_options;
    PanelSettings& m_panel;
    MessageBoxes& m_boxes;
    SettingsLocation m_location;
};

} // namespace fareboard
