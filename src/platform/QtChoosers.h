// QtChoosers: the program's choosers, modal dialogs over the owner's window.
#pragma once

#include "core/platform/Choosers.h"

namespace fareboard {

// The choosers the program uses: modal dialogs over the owner's window. The digit-settings
// dialog shows digit elements, so it is the board's (BoardChoosers adds it).
class QtChoosers : public Choosers {
public:
    QString Qn3FolderDlg(QWidget* owner, const QString& title) override;
    QString Qn3FileDlg(QWidget* owner, int32_t reserved, const QList<FileFilter>& filter,
                       const QString& initialName, const QString& title) override;
    int32_t Qn3ChooseColor(QWidget* owner, OleColor& colour, CustomColors& custom) override;
    void Call_dlg110(QWidget* owner, int32_t kind, const QString& text) override;
    int32_t Call_dlg111(QWidget* owner, QDate& date) override;
};

} // namespace fareboard
