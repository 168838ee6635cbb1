// frmCtl's keyboard: each key presses one control of the panel.
#pragma once

#include "operation/frmCtlControls.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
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

// Keeps some of the panel's keys for the control it watches while that control has the
// keyboard: the arrows that step along the route elsewhere move a scroll bar's thumb, or the
// choice among the backlight buttons, there.
class KeptKeys : public QObject {
public:
    KeptKeys(QWidget& control, QList<Qt::Key> keys);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<Qt::Key> m_keys;
};

} // namespace fareboard::frmCtlKeys
