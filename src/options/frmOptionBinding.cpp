// frmOption's controls bound to the options: each shows its value and writes back the user's.
#include "core/settings/OptionsModel.h"
#include "options/frmOption.h"
#include "options/frmOptionControls.h"
#include "widgets/ColourButton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

namespace fareboard {

namespace {

constexpr std::array kCheckStates{Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};

int32_t checkValue(const QCheckBox& box) {
    switch (box.checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

// 2 is the grey state a settings file may carry; a click leaves it for good.
void showCheck(QCheckBox& box, int32_t value) {
    box.setCheckState(kCheckStates[size_t(value)]);
    box.setTristate(value == 2);
}

// Clearing a selected button leaves its group without a selection, which an exclusive group
// allows only while it is not exclusive.
void showOptionButton(QRadioButton& button, int32_t value) {
    if (value != 0 || !button.isChecked()) {
        button.setChecked(value != 0);
        return;
    }
    QButtonGroup* group = button.group();
    if (group) {
        group->setExclusive(false);
    }
    button.setChecked(false);
    if (group) {
        group->setExclusive(true);
    }
}

// Whether a widget is the kind of control that holds a value of the type.
bool holds(FieldType type, QWidget* widget) {
    switch (type) {
    case FieldType::Text:
        return qobject_cast<QLineEdit*>(widget) || qobject_cast<QLabel*>(widget);
    case FieldType::Check:
        return qobject_cast<QCheckBox*>(widget);
    case FieldType::Option:
        return qobject_cast<QRadioButton*>(widget);
    case FieldType::Colour:
        return qobject_cast<ColourButton*>(widget);
    case FieldType::Int16:
        return qobject_cast<QComboBox*>(widget);
    case FieldType::Int32:
        return false;
    }
    return false;
}

} // namespace

// A control of another kind, or a text box that keeps its text otherwise than its option, is a
// dialog built wrong: it would show what the option is not.
void frmOption::checkFieldControls() const {
    for (int field = 0; field < kOptionFieldCount; ++field) {
        const OptionField& entry = kOptionFields[size_t(field)];
        QWidget* control = m_fieldControls[size_t(field)];
        const auto* textBox = qobject_cast<QLineEdit*>(control);
        const auto* list = qobject_cast<QComboBox*>(control);
        if (!holds(entry.type, control) ||
            (entry.type == FieldType::Text &&
             (heldByTextBox(field) != bool(textBox) ||
              (textBox && textBox->maxLength() != kTextBoxMaxLength))) ||
            (list && list->count() != entry.listEntries)) {
            qFatal("The options dialog holds the option of %s otherwise than its table",
                   entry.control.data());
        }
    }
}

void frmOption::checkOptionGroups() const {
    for (const FieldRun& run : kOptionGroups) {
        const auto inRun = [this, run](const QAbstractButton* button) {
            for (int field = run.first; field <= run.last; ++field) {
                if (m_fieldControls[size_t(field)] == button) {
                    return true;
                }
            }
            return false;
        };
        const QButtonGroup* group =
            static_cast<QRadioButton*>(m_fieldControls[size_t(run.first)])->group();
        const QList<QAbstractButton*> buttons =
            group ? group->buttons() : QList<QAbstractButton*>();
        if (int(buttons.size()) != run.last - run.first + 1 ||
            !std::all_of(buttons.begin(), buttons.end(), inRun)) {
            qFatal("The options dialog groups the option buttons otherwise than its table");
        }
    }
}

// Each control changes only where it shows something else, so that what the user is typing
// keeps its cursor, and a value shown causes no write back of another.
void frmOption::showValue(int field, const OptionValue& value) {
    QWidget* control = m_fieldControls[size_t(field)];
    switch (kOptionFields[size_t(field)].type) {
    case FieldType::Text:
        if (auto* box = qobject_cast<QLineEdit*>(control)) {
            if (box->text() != value.text) {
                box->setText(value.text);
            }
        } else {
            static_cast<QLabel*>(control)->setText(value.text);
        }
        break;
    case FieldType::Check:
        showCheck(*static_cast<QCheckBox*>(control), value.number);
        break;
    case FieldType::Option:
        showOptionButton(*static_cast<QRadioButton*>(control), value.number);
        break;
    case FieldType::Colour:
        static_cast<ColourButton*>(control)->setColour(OleColor(value.number));
        break;
    case FieldType::Int16:
        static_cast<QComboBox*>(control)->setCurrentIndex(value.number);
        break;
    case FieldType::Int32:
        break;
    }
}

void frmOption::showOption(int field) {
    showValue(field, m_options.value(field));
    if (std::find(kDigitColourFields.begin(), kDigitColourFields.end(), field) !=
        kDigitColourFields.end()) {
        updatePreview();
    }
}

// What the user sets in a control goes to its option: a colour, a date and a plug-in only
// ever come from their choosers, which set the option itself.
void frmOption::connectFieldControls() {
    for (int field = 0; field < kOptionFieldCount; ++field) {
        QWidget* control = m_fieldControls[size_t(field)];
        if (auto* box = qobject_cast<QLineEdit*>(control)) {
            connect(box, &QLineEdit::textChanged, this,
                    [this, field](const QString& text) { m_options.setText(field, text); });
        } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
            connect(check, &QCheckBox::stateChanged, this,
                    [this, field, check] { m_options.setNumber(field, checkValue(*check)); });
        } else if (auto* button = qobject_cast<QRadioButton*>(control)) {
            connect(button, &QRadioButton::toggled, this, [this, field](bool selected) {
                m_options.setNumber(field, selected ? kOptionSelected : 0);
            });
        } else if (auto* list = qobject_cast<QComboBox*>(control)) {
            connect(list, &QComboBox::currentIndexChanged, this,
                    [this, field](int position) { m_options.setNumber(field, position); });
        }
    }
    connect(&m_options, &OptionsModel::changed, this, &frmOption::showOption);
}

} // namespace fareboard
