// The control panel's keyboard operation.
#include "operation/frmCtlKeys.h"

#include "operation/EntryFrame.h"
#include "operation/frmCtl.h"
#include "operation/frmCtlTexts.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QShortcut>

namespace fareboard {

namespace frmCtlKeys {

namespace {

QList<PanelKey> makePanelKeys() {
    QList<PanelKey> keys;
    for (int digit = 0; digit <= 9; ++digit) {
        keys.append({QStringLiteral("CommandButton1(%1)").arg(digit),
                     {QKeySequence(Qt::Key(Qt::Key_0 + digit))},
                     QString::number(digit)});
    }
    keys.append({QStringLiteral("CommandButton1(10)"), {QKeySequence(Qt::Key_K)}, "K"});
    keys.append({QStringLiteral("CommandButton1(11)"), {QKeySequence(Qt::Key_S)}, "S"});
    keys.append({kFrontReset,
                 {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)},
                 QStringLiteral("Enter")});
    keys.append({QStringLiteral("Command2(1)"),
                 {QKeySequence(Qt::Key_Right), QKeySequence(Qt::Key_PageDown)},
                 QStringLiteral("→ / PageDown")});
    keys.append({QStringLiteral("Command2(0)"),
                 {QKeySequence(Qt::Key_Left), QKeySequence(Qt::Key_PageUp)},
                 QStringLiteral("← / PageUp")});
    keys.append({QStringLiteral("Check1"), {QKeySequence(Qt::Key_E)}, "E"});
    keys.append({QStringLiteral("cmdTapeNext"), {QKeySequence(Qt::Key_N)}, "N"});
    keys.append({QStringLiteral("cmdTapeBack"), {QKeySequence(Qt::Key_B)}, "B"});
    return keys;
}

} // namespace

const QList<PanelKey>& panelKeys() {
    static const QList<PanelKey> keys = makePanelKeys();
    return keys;
}

} // namespace frmCtlKeys

void frmCtl::installKeys() {
    for (const frmCtlKeys::PanelKey& key : frmCtlKeys::panelKeys()) {
        for (const QKeySequence& sequence : key.keys) {
            auto* shortcut = new QShortcut(sequence, this);
            shortcut->setContext(Qt::WindowShortcut);
            shortcut->setAutoRepeat(false);
            connect(shortcut, &QShortcut::activated, this,
                    [this, control = key.control] { pressKey(control); });
        }
        const QString tip = frmCtlTexts::keyTip(key.keyNames);
        if (key.control == frmCtlKeys::kFrontReset) {
            m_ui.Command1[0]->setToolTip(tip);
            m_ui.Command1[1]->setToolTip(tip);
        } else if (auto* control = findChild<QAbstractButton*>(key.control)) {
            control->setToolTip(tip);
        }
    }
}

// A key does what a click does; a control that could not be clicked (disabled, or on the
// entry frame behind) ignores its key.
void frmCtl::pressKey(const QString& control) {
    QAbstractButton* target = control == frmCtlKeys::kFrontReset
                                  ? m_ui.Command1[m_entryMode == 0 ? 1 : 0]
                                  : findChild<QAbstractButton*>(control);
    if (target && target->isEnabled() && inFront(*target)) {
        target->click();
    }
}

bool frmCtl::inFront(const QWidget& control) const {
    const EntryFrame* behind = m_ui.Frame1[m_entryMode];
    return !behind->isAncestorOf(&control);
}

} // namespace fareboard
