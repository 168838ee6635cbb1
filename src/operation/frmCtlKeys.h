#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

// The control panel's keyboard: each key presses one control, exactly as a click on it does.
namespace fareboard::frmCtlKeys {

// The reset button of the entry frame in front, Command1(1) or Command1(0).
inline const QString kFrontReset = QStringLiteral("Command1");

struct PanelKey {
    QString control; // the control's name, or kFrontReset
    QList<QKeySequence> keys;
    QString keyNames; // as the control's tooltip shows them
};

// The table of keys, in the order the README lists them.
const QList<PanelKey>& panelKeys();

} // namespace fareboard::frmCtlKeys
