// QtChoosers: the choosers as Qt's dialogs and our own.
#include "platform/QtChoosers.h"

#include "platform/ChooserTexts.h"
#include "platform/ChooserTranslator.h"
#include "platform/DateChooserDialog.h"
#include "platform/VersionDialog.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>

namespace fareboard {

namespace {

// Qt's colour dialog keeps 16 custom colours; the table's 17th has no place in it and is
// kept as it is.
constexpr int kShownCustomColours = 16;

QWidget* ownerWindow(QWidget* owner) {
    return owner ? owner->window() : nullptr;
}

// What tells the folder chooser and the file chooser apart.
struct FileDialogKind {
    const char* objectName;
    QFileDialog::FileMode mode;
    const QString& lookIn;
    const QString& name;
    const QString& accept;
};

// Qt's own dialog rather than the desktop's: it looks and answers the same everywhere.
void setUp(QFileDialog& dialog, const FileDialogKind& kind) {
    dialog.setObjectName(QLatin1String(kind.objectName));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(kind.mode);
    dialog.setLabelText(QFileDialog::LookIn, kind.lookIn);
    dialog.setLabelText(QFileDialog::FileName, kind.name);
    dialog.setLabelText(QFileDialog::Accept, kind.accept);
    dialog.setLabelText(QFileDialog::Reject, ChooserTexts::kCancel);
}

// "Waveサウンド(*.wav)" with "*.wav" as Qt reads a type: the pattern in brackets at the end,
// which the dialog keeps out of sight (the description already names it).
QStringList nameFilters(const QList<FileFilter>& filter) {
    QStringList filters;
    for (const FileFilter& entry : filter) {
        filters << QStringLiteral("%1 (%2)").arg(entry.description, entry.pattern);
    }
    return filters;
}

QString chosenPath(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    return dialog.selectedFiles().value(0);
}

} // namespace

QString QtChoosers::Qn3FolderDlg(QWidget* owner, const QString& title) {
    const ChooserTranslation japanese;
    QFileDialog dialog(ownerWindow(owner), title);
    setUp(dialog, {"FolderChooser", QFileDialog::Directory, ChooserTexts::kFolderLookIn,
                   ChooserTexts::kFolderName, ChooserTexts::kFolderAccept});
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // Folders are all it shows: there is no type to choose.
    for (const char* name : {"fileTypeLabel", "fileTypeCombo"}) {
        if (auto* row = dialog.findChild<QWidget*>(QLatin1String(name))) {
            row->hide();
        }
    }
    return chosenPath(dialog);
}

// The companion library's call, its values in its order.
QString QtChoosers::Qn3FileDlg(QWidget* owner, int32_t, const QList<FileFilter>& filter,
                               // NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
                               const QString& initialName, const QString& title) {
    const ChooserTranslation japanese;
    QFileDialog dialog(ownerWindow(owner), title);
    setUp(dialog, {"FileChooser", QFileDialog::ExistingFile, ChooserTexts::kFileLookIn,
                   ChooserTexts::kFileName, ChooserTexts::kFileAccept});
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(nameFilters(filter));
    dialog.setLabelText(QFileDialog::FileType, ChooserTexts::kFileType);
    if (!initialName.isEmpty()) {
        dialog.selectFile(initialName);
    }
    return chosenPath(dialog);
}

int32_t QtChoosers::Qn3ChooseColor(QWidget* owner, OleColor& colour, CustomColors& custom) {
    for (int i = 0; i < kShownCustomColours; ++i) {
        QColorDialog::setCustomColor(i, toQColor(custom[size_t(i)]));
    }
    const ChooserTranslation japanese;
    QColorDialog dialog(toQColor(colour), ownerWindow(owner));
    dialog.setObjectName(QStringLiteral("ColourChooser"));
    dialog.setWindowTitle(ChooserTexts::kColourTitle);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    // The custom colours are the user's whatever the answer. An entry the dialog shows as it
    // was given keeps its stored value, bits the dialog cannot show included.
    for (int i = 0; i < kShownCustomColours; ++i) {
        const OleColor shown = fromQColor(QColorDialog::customColor(i));
        if (shown != fromQColor(toQColor(custom[size_t(i)]))) {
            custom[size_t(i)] = shown;
        }
    }
    if (!chosen) {
        return 0;
    }
    colour = fromQColor(dialog.selectedColor());
    return 1;
}

void QtChoosers::Call_dlg110(QWidget* owner, int32_t, const QString& text) {
    VersionDialog dialog(text, ownerWindow(owner));
    dialog.exec();
}

int32_t QtChoosers::Call_dlg111(QWidget* owner, QDate& date) {
    DateChooserDialog dialog(date, ownerWindow(owner));
    if (dialog.exec() != QDialog::Accepted) {
        return 0;
    }
    date = dialog.date();
    return 1;
}

} // namespace fareboard
