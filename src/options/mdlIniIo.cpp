// mdlIniIo: the settings file loaded into the windows at start and saved at the end.
#include "options/mdlIniIo.h"

#include "board/ChimeiCtl_E.h"
#include "board/Form1.h"
#include "core/platform/AppError.h"
#include "core/platform/MessageBoxes.h"
#include "core/platform/ReadOnlyFile.h"
#include "core/platform/WholeFileWrite.h"
#include "core/settings/OptionsModel.h"
#include "core/settings/SettingsFile.h"
#include "core/settings/SettingsLock.h"
#include "options/PanelSettings.h"
#include "options/frmOption.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <functional>
#include <new>

namespace fareboard {

namespace {

QString failureText(const AppError& error) {
    return QStringLiteral("エラー Code:%1\r\n内容:%2").arg(error.code()).arg(error.description());
}

QString fileLine(const QString& path) {
    return QStringLiteral("\r\nファイル:") + path;
}

// What the user can do about a write that failed for this reason.
struct SaveAdvice {
    ErrorNumber number;
    const char16_t* text;
};
constexpr std::array kSaveAdvice{
    SaveAdvice{ErrorNumber::DiskFull,
               u"ディスクの空きを増やしてから、もう一度設定して終了してください。"},
    SaveAdvice{ErrorNumber::PermissionDenied,
               u"このフォルダーに書き込めるようにしてから、もう一度設定して終了してください。"},
    SaveAdvice{ErrorNumber::PathNotFound,
               u"フォルダーがあるかを確かめてから、もう一度設定して終了してください。"},
    SaveAdvice{ErrorNumber::PathFileAccessError,
               u"この名前のフォルダーなど、ファイルでないものを取り除いてください。"},
    SaveAdvice{ErrorNumber::DeviceUnavailable,
               u"この名前の特殊なファイルなど、ふつうのファイルでないものを取り除いてください。"},
};

QString saveAdvice(const AppError& error) {
    for (const SaveAdvice& advice : kSaveAdvice) {
        if (advice.number == error.number()) {
            return QString::fromUtf16(advice.text);
        }
    }
    return QStringLiteral("ディスクや装置の状態を確かめてから、もう一度設定して終了してください。");
}

QString fileName(const QString& path) {
    return QFileInfo(path).fileName();
}

OleColor colourOf(const OptionInfo& options, int field) {
    return OleColor(options[size_t(field)].number);
}

// Runs an operation of the file; its failure is shown with the text that fits the operation.
// True when it went through.
bool reporting(MessageBoxes& boxes, const std::function<QString(const AppError&)>& text,
               const std::function<void()>& operation) {
    try {
        operation();
        return true;
    } catch (const AppError& error) {
        boxes.show(nullptr, text(error), QString(), MessageIcon::None, MessageButtons::Ok);
    } catch (const std::bad_alloc&) {
        boxes.show(nullptr, text(AppError(ErrorNumber::OutOfMemory)), QString(), MessageIcon::None,
                   MessageButtons::Ok);
    }
    return false;
}

// The most of a damaged file that is kept whole; a larger one is no settings file anyone
// made, and is left where it is.
constexpr qint64 kDamagedCopyBytes = qint64(64) << 20;

} // namespace

QString IniIoTexts::saveFailure(const AppError& error, const QString& path) {
    return failureText(error) + fileLine(path) +
           QStringLiteral("\r\n設定は保存されていません（ファイルは前のままです）。\r\n") +
           saveAdvice(error);
}

QString IniIoTexts::damagedNotKept(const AppError& error, const QString& badPath) {
    return failureText(error) + fileLine(badPath) +
           QStringLiteral("\r\n読めなかった設定ファイルをこの名前で残せないため、設定は保存さ"
                          "れていません（「%1」は前のままです）。\r\n")
               .arg(fileName(badPath.chopped(4))) +
           saveAdvice(error);
}

QString IniIoTexts::loadFailure(const AppError& error, const QString& path, bool ordinaryFile) {
    const QString text = failureText(error) + QStringLiteral("\r\nモジュール:mdlIniIo.LoadIni()") +
                         fileLine(path) + QStringLiteral("\r\n");
    if (!ordinaryFile) {
        return text + QStringLiteral("ここにあるのはふつうのファイルではないため、設定は読み込"
                                     "めず、保存もできません。取り除いてから起動し直してくださ"
                                     "い。");
    }
    return text + QStringLiteral("読めなかった設定は既定のままです。このファイルは、終了時に設定"
                                 "を保存する前に「%1.bad」として残します（前の「%1.bad」は置"
                                 "き換えます）。")
                      .arg(fileName(path));
}

QString IniIoTexts::sharedAtStart(const QString& path) {
    return QStringLiteral("同じ型番のバステラが、もう一つ起動しています（設定ファイル「%1」）。\r\n"
                          "こちらで変えた設定は、終了するときに保存するかどうかをたずねます。保存"
                          "すると、もう一方の設定は上書きされます。")
        .arg(path);
}

QString IniIoTexts::overwriteShared(const QString& path) {
    return QStringLiteral("設定ファイル「%1」は、起動したときにもう一つのバステラが使っていまし"
                          "た。\r\nこちらの設定で上書きしますか？\r\n「いいえ」を選ぶと、こちらの"
                          "設定は保存されません。")
        .arg(path);
}

mdlIniIo::mdlIniIo(Form1& board, OptionsModel& options, frmOption& optionsDialog,
                   PanelSettings& panel, MessageBoxes& boxes, const SettingsLocation& location)
    : m_board(board), m_options(options), m_optionsDialog(optionsDialog), m_panel(panel),
      m_boxes(boxes), m_path(location.path()), m_started(QDateTime::currentDateTimeUtc()) {
    if (location.folder() == location.configFolder) {
        m_folderToMake = location.configFolder;
    }
}

mdlIniIo::~mdlIniIo() = default;

QString mdlIniIo::damagedCopyPath() const {
    return m_path + QStringLiteral(".bad");
}

void mdlIniIo::SaveIni() {
    if (m_lock && m_lock->holder() == SettingsLock::Holder::AnotherProgram &&
        m_boxes.show(nullptr, IniIoTexts::overwriteShared(m_path), QString(), MessageIcon::Question,
                     MessageButtons::YesNo) != MessageAnswer::Yes) {
        return;
    }
    if (!m_damaged || keepDamagedFile()) {
        reporting(
            m_boxes,
            [this](const AppError& error) { return IniIoTexts::saveFailure(error, m_path); },
            [this] {
                SettingsRecord record;
                record.degits = m_board.GetDegitInfo();
                record.options = m_options.GetOptionInfo();
                record.panel = m_panel.GetCtrlDataInfo();
                record.board = m_board.GetFormInfo();
                record.customColors = m_options.customColors();
                writeWholeFile(m_path, encodeSettings(record));
            });
    }
    if (m_lock) {
        m_lock->release();
    }
}

// The file that failed to load, as it is now, to its .bad copy (an older copy replaced); false,
// with the reason shown, when it cannot be kept. Where no ordinary file lies any more there is
// nothing to keep.
bool mdlIniIo::keepDamagedFile() {
    const QString copy = damagedCopyPath();
    return reporting(
        m_boxes, [&copy](const AppError& error) { return IniIoTexts::damagedNotKept(error, copy); },
        [this, &copy] {
            if (!QFileInfo(m_path).isFile()) {
                return;
            }
            QByteArray bytes;
            {
                ReadOnlyFile file(m_path);
                bytes = file.read(kDamagedCopyBytes + 1);
            }
            if (bytes.size() > kDamagedCopyBytes) {
                throw AppError(ErrorNumber::Overflow);
            }
            writeWholeFile(copy, bytes);
            m_damaged = false;
        });
}

void mdlIniIo::LoadIni() {
    claimFile();
    const QString path = SettingsPath();
    // No file, or a name that cannot be one: the defaults stay, without a word.
    if (!QFileInfo::exists(path)) {
        return;
    }
    const bool ordinaryFile = QFileInfo(path).isFile();
    m_damaged = !reporting(
        m_boxes,
        [&path, ordinaryFile](const AppError& error) {
            return IniIoTexts::loadFailure(error, path, ordinaryFile);
        },
        [this, &path] {
            SettingsRecord record;
            {
                ReadOnlyFile file(path);
                record = decodeSettings(file.read(maxSettingsBytes()));
            }
            apply(record);
        });
}

// The file is this program's unless another running one holds it, who is then left alone: it
// keeps its leftovers, and this one is told.
void mdlIniIo::claimFile() {
    if (!m_folderToMake.isEmpty()) {
        QDir().mkpath(m_folderToMake);
    }
    m_lock = std::make_unique<SettingsLock>(m_path);
    switch (m_lock->holder()) {
    case SettingsLock::Holder::ThisProgram:
        removeLeftoverWrites(m_path, m_started);
        removeLeftoverWrites(damagedCopyPath(), m_started);
        break;
    case SettingsLock::Holder::AnotherProgram:
        m_boxes.show(nullptr, IniIoTexts::sharedAtStart(m_path), QString(), MessageIcon::Warning,
                     MessageButtons::Ok);
        break;
    case SettingsLock::Holder::Nobody:
        break;
    }
}

// Each part to its owner: the colour chooser's table, the cells' digit settings and colours
// (the cells blank until the first refresh), the stop-name colours, the options, the panel,
// the board's place; then the options applied to the board.
void mdlIniIo::apply(const SettingsRecord& record) {
    const OptionInfo& options = record.options;
    m_options.customColors() = record.customColors;
    m_board.SetDegitInfo(record.degits);
    m_board.setDigitColours({.back = colourOf(options, optionField("Command8(0)")),
                             .unlit = colourOf(options, optionField("Command8(1)")),
                             .lit = colourOf(options, optionField("Command8(2)"))});
    // Every cell shows nothing until the first refresh writes it.
    m_board.fillCells(DegitValue(QStringLiteral(" ")));
    m_board.ChimeiCtl().setBackColor(colourOf(options, optionField("Command9(0)")));
    m_board.ChimeiCtl().setForeColor(colourOf(options, optionField("Command9(1)")));
    m_optionsDialog.SetOptionInfo(options);
    m_panel.SetCtrlDataInfo(record.panel);
    m_board.SetFormInfo(record.board);
    m_optionsDialog.SetProp();
}

} // namespace fareboard
