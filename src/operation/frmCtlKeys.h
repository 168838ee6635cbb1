#pragma once

#include "operation/frmCtlControls.h"

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>

class QAbstractButton;

// The control panel's keyboard: each key presses one control, exactly as a click on it does.
namespace fareboard::frmCtlKeys {

struct PanelKey {
    // The controls the key stands for; it presses the one on the entry frame in front (the
    // two frames each have a "リセット").
    std::function<QList<QAbstractButton*>(const frmCtlControls&)> controls;
    QList<QKeySequence> keys;
    QString keyNames; // as the controls' tooltips show them
};

// The table of keys, in the order the README lists them.
const QList<PanelKey>& panelKeys();

} // namespace fareboard::frmCtlKeys
