// Choosers: the common choosers (folder, file, colour, date, digits, version) as a service.
#pragma once

#include "core/platform/OleColor.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>

class QWidget;

namespace fareboard {

struct DigitLook; // core/digits/DigitLook.h: the digit dialog's examples look like the element

// One entry of a file chooser's type list: "Waveサウンド(*.wav)" with "*.wav".
struct FileFilter {
    QString description;
    QString pattern;
    bool operator==(const FileFilter&) const = default;
};

// The colour chooser's table of custom colours, shared by every colour button and kept in
// the settings file.
using CustomColors = std::array<OleColor, 17>;

// The common choosers of the companion library, as a service the windows call. The real one
// shows modal dialogs; tests use a recording fake.
class Choosers {
public:
    virtual ~Choosers() = default;

    // Digit settings of an element with keta positions that looks as look says. zeroMode,
    // shift and fillZero are read and written; the caller takes them back whatever the answer.
    // Returns 1 when confirmed, 0 when cancelled.
    virtual int32_t Call_dlg100(QWidget* owner, const DigitLook& look, int16_t keta,
                                int16_t& zeroMode, int16_t& shift, int16_t& fillZero) = 0;

    // A folder, chosen under the prompt title; empty when cancelled.
    virtual QString Qn3FolderDlg(QWidget* owner, const QString& title) = 0;

    // An existing file's full path, chosen among the filter's types; empty when cancelled.
    // reserved is passed as 0 and initialName empty by every caller.
    virtual QString Qn3FileDlg(QWidget* owner, int32_t reserved, const QList<FileFilter>& filter,
                               const QString& initialName, const QString& title) = 0;

    // Edits colour, starting from its value; custom is read and may be changed whatever the
    // answer. Returns non-zero when a colour was chosen.
    virtual int32_t Qn3ChooseColor(QWidget* owner, OleColor& colour, CustomColors& custom) = 0;

    // Shows the version text until the user closes it. kind is 1.
    virtual void Call_dlg110(QWidget* owner, int32_t kind, const QString& text) = 0;

    // Edits date (year, month and day), starting from its value. Returns non-zero when a date
    // was chosen; date is unchanged otherwise.
    virtual int32_t Call_dlg111(QWidget* owner, QDate& date) = 0;
};

} // namespace fareboard
