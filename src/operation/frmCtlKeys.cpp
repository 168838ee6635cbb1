// The control panel's keyboard operation.
#include "operation/frmCtlKeys.h"

#include "board/Form1.h"
#include "operation/EntryFrame.h"
#include "operation/ReversedScrollBar.h"
#include "operation/frmCtl.h"
#include "operation/frmCtlTexts.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>

namespace fareboard {

namespace frmCtlKeys {

namespace {

using Controls = QList<QAbstractButton*>;

QList<PanelKey> makePanelKeys() {
    QList<PanelKey> keys;
    for (int digit = 0; digit <= 9; ++digit) {
        keys.append({[digit](const frmCtlControls& ui) {
                         return Controls{ui.CommandButton1[size_t(digit)]};
                     },
                     {QKeySequence(Qt::Key(Qt::Key_0 + digit))},
                     QString::number(digit)});
    }
    keys.append({[](const frmCtlControls& ui) { return Controls{ui.CommandButton1[10]}; },
                 {QKeySequence(Qt::Key_K)},
                 QStringLiteral("K")});
    keys.append({[](const frmCtlControls& ui) { return Controls{ui.CommandButton1[11]}; },
                 {QKeySequence(Qt::Key_S)},
                 QStringLiteral("S")});
    keys.append({[](const frmCtlControls& ui) {
                     return Controls{ui.Command1[0], ui.Command1[1]};
                 },
                 {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)},
                 QStringLiteral("Enter")});
    keys.append({[](const frmCtlControls& ui) { return Controls{ui.Command2[1]}; },
                 {QKeySequence(Qt::Key_Right), QKeySequence(Qt::Key_PageDown)},
                 QStringLiteral("→ / PageDown")});
    keys.append({[](const frmCtlControls& ui) { return Controls{ui.Command2[0]}; },
                 {QKeySequence(Qt::Key_Left), QKeySequence(Qt::Key_PageUp)},
                 QStringLiteral("← / PageUp")});
    keys.append({[](const frmCtlControls& ui) { return Controls{ui.Check1}; },
                 {QKeySequence(Qt::Key_E)},
                 QStringLiteral("E")});
    keys.append({[](const frmCtlControls& ui) { return Controls{ui.cmdTapeNext}; },
                 {QKeySequence(Qt::Key_N)},
                 QStringLiteral("N")});
    keys.append({[](const frmCtlControls& ui) { return Controls{ui.cmdTapeBack}; },
                 {QKeySequence(Qt::Key_B)},
                 QStringLiteral("B")});
    return keys;
}

} // namespace

const QList<PanelKey>& panelKeys() {
    static const QList<PanelKey> keys = makePanelKeys();
    return keys;
}

KeptKeys::KeptKeys(QWidget& control, QList<Qt::Key> keys)
    : QObject(&control), m_keys(std::move(keys)) {
    control.installEventFilter(this);
}

// A shortcut that the focused control overrides reaches it as an ordinary key press.
bool KeptKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier && m_keys.contains(Qt::Key(key->key()))) {
            event->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace frmCtlKeys

void frmCtl::installKeys() {
    for (const frmCtlKeys::PanelKey& key : frmCtlKeys::panelKeys()) {
        const QList<QAbstractButton*> controls = key.controls(m_ui);
        // The board window takes the same keys: a user who has just dragged it keeps keying
        // the route without going back to the panel first.
        for (QWidget* window : {static_cast<QWidget*>(this), static_cast<QWidget*>(&m_board)}) {
            for (const QKeySequence& sequence : key.keys) {
                auto* shortcut = new QShortcut(sequence, window);
                shortcut->setContext(Qt::WindowShortcut);
                shortcut->setAutoRepeat(false);
                connect(shortcut, &QShortcut::activated, this,
                        [this, controls] { pressKey(controls); });
            }
        }
        for (QAbstractButton* control : controls) {
            control->setToolTip(frmCtlTexts::keyTip(key.keyNames));
        }
    }
    // The automatic run has no control on the panel: its key alone, a command like the others.
    for (QWidget* window : {static_cast<QWidget*>(this), static_cast<QWidget*>(&m_board)}) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::Key_A), window);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, &frmCtl::pressTripRunKey);
    }
    for (QWidget* bar : m_ui.HScroll1) {
        new frmCtlKeys::KeptKeys(*bar,
                                 {Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown});
    }
    // Tab reaches the backlight button that is chosen; the arrows choose another.
    for (QWidget* button : m_ui.Option4) {
        new frmCtlKeys::KeptKeys(*button, {Qt::Key_Left, Qt::Key_Right});
    }
}

// A key does what a click does; a control that could not be clicked (disabled, or on the
// entry frame behind) ignores its key.
void frmCtl::pressKey(const QList<QAbstractButton*>& controls) {
    for (QAbstractButton* target : controls) {
        if (target->isEnabled() && inFront(*target)) {
            target->click();
            return;
        }
    }
}

bool frmCtl::inFront(const QWidget& control) const {
    const EntryFrame* behind = m_ui.Frame1[m_entryMode];
    return !behind->isAncestorOf(&control);
}

// The automatic run's key, a command like the others.
void frmCtl::pressTripRunKey() {
    command([this] { emit tripRunKey(); });
}

} // namespace fareboard
