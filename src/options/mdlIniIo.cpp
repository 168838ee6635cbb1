#include "options/mdlIniIo.h"

#include "board/ChimeiCtl_E.h"
#include "board/Form1.h"
#include "options/PanelSettings.h"
#include "options/SettingsFile.h"
#include "options/frmOption.h"
#include "platform/AppError.h"
#include "platform/MessageBoxes.h"
#include "platform/ReadOnlyFile.h"
#include "platform/WholeFileWrite.h"

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <new>

namespace fareboard {

namespace {

QString failureText(const AppError& error) {
    return QStringLiteral("エラー Code:%1\r\n内容:%2").arg(error.code()).arg(error.description());
}

OleColor colourOf(const OptionInfo& options, int field) {
    return OleColor(options[size_t(field)].number);
}

// Runs an operation of the file; its failure is shown with the text that fits the operation.
void reporting(MessageBoxes& boxes, QString (*text)(const AppError&),
               const std::function<void()>& operation) {
    try {
        operation();
    } catch (const AppError& error) {
        boxes.show(nullptr, text(error), QString(), MessageIcon::None, MessageButtons::Ok);
    } catch (const std::bad_alloc&) {
        boxes.show(nullptr, text(AppError(ErrorNumber::OutOfMemory)), QString(), MessageIcon::None,
                   MessageButtons::Ok);
    }
}

} // namespace

QString IniIoTexts::saveFailure(const AppError& error) {
    return failureText(error);
}

QString IniIoTexts::loadFailure(const AppError& error) {
    return failureText(error) + QStringLiteral("\r\nモジュール:mdlIniIo.LoadIni()");
}

mdlIniIo::mdlIniIo(Form1& board, frmOption& options, PanelSettings& panel, MessageBoxes& boxes,
                   SettingsLocation location)
    : m_board(board), m_options(options), m_panel(panel), m_boxes(boxes),
      m_location(std::move(location)) {}

QString mdlIniIo::SettingsPath() const {
    return m_location.path();
}

void mdlIniIo::SaveIni() {
    reporting(m_boxes, IniIoTexts::saveFailure, [this] {
        SettingsRecord record;
        record.degits = m_board.GetDegitInfo();
        record.options = m_options.GetOptionInfo();
        record.panel = m_panel.GetCtrlDataInfo();
        record.board = m_board.GetFormInfo();
        record.customColors = m_options.customColors();
        const QByteArray bytes = encodeSettings(record);
        // The configuration folder may not exist before the first end.
        const QString folder = m_location.folder();
        if (folder == m_location.configFolder) {
            QDir().mkpath(folder);
        }
        writeWholeFile(SettingsPath(), bytes);
    });
}

void mdlIniIo::LoadIni() {
    const QString path = SettingsPath();
    // No file, or a name that cannot be one: the defaults stay, without a word.
    if (!QFileInfo::exists(path)) {
        return;
    }
    reporting(m_boxes, IniIoTexts::loadFailure, [this, &path] {
        SettingsRecord record;
        {
            ReadOnlyFile file(path);
            record = decodeSettings(file.read(maxSettingsBytes()));
        }
        apply(record);
    });
}

// Each part to its owner: the colour chooser's table, the cells' digit settings and colours
// (the cells blank until the first refresh), the stop-name colours, the options, the panel,
// the board's place; then the options applied to the board.
void mdlIniIo::apply(const SettingsRecord& record) {
    const OptionInfo& options = record.options;
    m_options.customColors() = record.customColors;
    m_board.SetDegitInfo(record.degits);
    m_board.setDigitColours(colourOf(options, optionField("Command8(0)")),
                            colourOf(options, optionField("Command8(1)")),
                            colourOf(options, optionField("Command8(2)")));
    // Every cell shows nothing until the first refresh writes it.
    m_board.fillCells(DegitValue(QStringLiteral(" ")));
    m_board.ChimeiCtl().setBackColor(colourOf(options, optionField("Command9(0)")));
    m_board.ChimeiCtl().setForeColor(colourOf(options, optionField("Command9(1)")));
    m_options.SetOptionInfo(options);
    m_panel.SetCtrlDataInfo(record.panel);
    m_board.SetFormInfo(record.board);
    m_options.SetProp();
}

} // namespace fareboard
