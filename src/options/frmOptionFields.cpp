// The options as values: each field of the option table read from and written to its control.
#include "board/M_Degit.h"
#include "core/platform/AppError.h"
#include "options/BacklightSwitch.h"
#include "options/OptionTexts.h"
#include "options/frmOption.h"
#include "options/frmOptionControls.h"
#include "widgets/ColourButton.h"
#include "widgets/ControlName.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <utility>

namespace fareboard {

namespace {

// The position in this array is the stored number: 0 unchecked, 1 checked, 2 grey. Qt numbers the
// same states differently (checked is 2, partially checked is 1), so a plain cast would swap the
// last two. The array's size is also the upper limit that setCheckValue and keepOption test
// against.
constexpr std::array kCheckStates{Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};

// The inverse of kCheckStates, so a value that was set reads back as the same number.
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
void setCheckValue(QCheckBox& box, int32_t value) {
    // The test comes before the array is indexed, so a refused value such as 3 or -1 leaves the
    // box as it was.
    if (value < 0 || size_t(value) >= kCheckStates.size()) {
        throw AppError(ErrorNumber::SubscriptOutOfRange);
    }
    box.setCheckState(kCheckStates[size_t(value)]);
    // Called after the state is set: going from 2 to 0 or 1 takes the third state away again, so
    // the user's clicks then alternate between two states.
    box.setTristate(value == 2);
}

// Selecting clears the others of the group; clearing a selected button leaves the group
// without a selection, which an exclusive group allows only while it is not exclusive.
void setOptionButton(QRadioButton& button, int32_t value) {
    // Only clearing the button that is selected at the moment needs the detour through the group
    // below.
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

// A list takes a position among its entries, or -1 for none; anything else is refused.
void setListPosition(QComboBox& list, int32_t position) {
    // With four entries, -1 to 3 pass and 4 throws, before the list has changed.
    if (position < -1 || position >= list.count()) {
        throw AppError(ErrorNumber::SubscriptOutOfRange);
    }
    list.setCurrentIndex(position);
}

// Whether a widget is the kind of control that holds a value of the type.
bool holds(FieldType type, QWidget* widget) {
    // A qobject_cast of a null pointer gives null, so a control that was not found fails here just
    // like one of the wrong kind. No widget holds an Int32.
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

// SetOptionInfo's order after the preview, as runs of the table: each play method is set
// before the choice of sound that goes with it.
constexpr std::array<std::pair<int, int>, 7> kAfterPreview{{
    {optionField("Command9(0)"), optionField("txtSelectSound(1)")},
    {optionField("Option6(0)"), optionField("Option6(1)")},
    {optionField("Option2(0)"), optionField("Option2(1)")},
    {optionField("txtSelectSound(7)"), optionField("txtSelectSound(10)")},
    {optionField("Option7(0)"), optionField("Option7(1)")},
    {optionField("Option2(2)"), optionField("Option2(3)")},
    {optionField("txtSelectSound(3)"), optionField("Label10")},
}};
// Both ends of a run belong to it, and a run covers whatever the table lists between them, so
// reordering the table changes what is set when.
constexpr std::pair<int, int> kFirstPage{optionField("Text2(0)"), optionField("txtSelectPanel(2)")};
constexpr std::pair<int, int> kDigitPage{optionField("Command8(0)"), optionField("Combo4(3)")};

// The runs set every field once.
consteval bool setsEveryFieldOnce() {
    // Counts how many runs each field falls in: a field left out ends at 0 and one in two
    // overlapping runs at 2, and either stops the build.
    std::array<int, kOptionFieldCount> times{};
    auto count = [&times](std::pair<int, int> run) {
        for (int field = run.first; field <= run.second; ++field) {
            ++times[size_t(field)];
        }
    };
    count(kFirstPage);
    count(kDigitPage);
    for (const auto& run : kAfterPreview) {
        count(run);
    }
    for (int n : times) {
        if (n != 1) {
            return false;
        }
    }
    return true;
}
static_assert(setsEveryFieldOnce());

} // namespace

// Finds each field's widget by its object name and fills m_fieldControls. The casts by field type
// elsewhere are unchecked and rely on the kind having been tested here, so this has to run before
// them.
void frmOption::findFieldControls() {
    for (int field = 0; field < kOptionFieldCount; ++field) {
        const OptionField& entry = kOptionFields[size_t(field)];
        const QString name =
            QString::fromLatin1(entry.control.data(), qsizetype(entry.control.size()));
        auto* widget = findChild<QWidget*>(name);
        if (!holds(entry.type, widget)) {
            qFatal("The options dialog has no control %s for its option", qPrintable(name));
        }
        auto* textBox = qobject_cast<QLineEdit*>(widget);
        // The length limit has to match because keepOption cuts a text at kTextBoxMaxLength
        // itself; with another limit, an option would differ depending on whether the controls
        // exist.
        if (entry.type == FieldType::Text &&
            (heldByTextBox(field) != bool(textBox) ||
             (textBox && textBox->maxLength() != kTextBoxMaxLength))) {
            qFatal("The options dialog keeps the text of %s otherwise than its table",
                   qPrintable(name));
        }
        m_fieldControls[size_t(field)] = widget;
        if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            // A click emits clicked but setCheckState does not, so a grey state set from the
            // options stays until the user clicks the box.
            connect(box, &QCheckBox::clicked, box, [box] { box->setTristate(false); });
        }
    }
}

// Compares Qt's button groups with the table's. Both must agree because selecting an option clears
// its neighbours through the button group once there are controls, and through optionGroupOf
// before that.
void frmOption::checkOptionGroups() const {
    for (const FieldRun& run : kOptionGroups) {
        const QButtonGroup* group = static_cast<QRadioButton*>(fieldControl(run.first))->group();
        const QList<QAbstractButton*> buttons =
            group ? group->buttons() : QList<QAbstractButton*>();
        // A group has no button twice, so the right count together with every button lying in the
        // run means the two sets are equal. A first button without a group gives an empty list and
        // fails on the count.
        const bool same =
            int(buttons.size()) == run.last - run.first + 1 &&
            std::all_of(buttons.begin(), buttons.end(), [this, run](QAbstractButton* button) {
                const int field = findOptionField(button->objectName().toStdString());
                return run.holds(field) && fieldControl(field) == button;
            });
        if (!same) {
            qFatal("The options dialog groups the option buttons otherwise than its table");
        }
    }
}

// Stands in for the controls while there are none: it cuts, refuses and clears as they would, so
// that option() gives the same answer in either case. Values are tested before they are stored, so
// a refused one leaves the old value.
void frmOption::keepOption(int field, const OptionValue& value) {
    OptionValue& kept = m_values[size_t(field)];
    switch (kOptionFields[size_t(field)].type) {
    case FieldType::Text:
        kept = {0, heldByTextBox(field) ? value.text.left(kTextBoxMaxLength) : value.text};
        break;
    case FieldType::Check:
        if (value.number < 0 || size_t(value.number) >= kCheckStates.size()) {
            throw AppError(ErrorNumber::SubscriptOutOfRange);
        }
        kept = {value.number, {}};
        break;
    case FieldType::Option:
        if (value.number != 0) {
            // The loop also resets the field itself, so its own value has to be stored afterwards.
            // Storing 0 skips the loop and can leave the group without a selection.
            const FieldRun group = optionGroupOf(field);
            for (int other = group.first; other <= group.last; ++other) {
                m_values[size_t(other)] = {};
            }
        }
        kept = {value.number != 0 ? kOptionSelected : 0, {}};
        break;
    case FieldType::Colour:
        kept = {value.number, {}};
        break;
    case FieldType::Int16:
        // The entry count comes from the option texts because there is no list to ask yet; -1
        // means no entry.
        if (value.number < -1 || value.number >= OptionTexts::optionListEntries(field).size()) {
            throw AppError(ErrorNumber::SubscriptOutOfRange);
        }
        kept = {value.number, {}};
        break;
    case FieldType::Int32:
        break;
    }
}

// Turns a control array's name and an index into a field number; an index the table does not know
// throws instead of returning a negative field.
int frmOption::fieldOf(const char* array, int index) {
    const int field = findOptionField(controlName(array, index).toStdString());
    if (field < 0) {
        throw AppError(ErrorNumber::SubscriptOutOfRange);
    }
    return field;
}

// The range check for option() and setOption(), which call it first even when there are no
// controls. The pointer is then still null, but a bad field number throws all the same.
QWidget* frmOption::fieldControl(int field) const {
    if (field < 0 || field >= kOptionFieldCount) {
        throw AppError(ErrorNumber::SubscriptOutOfRange);
    }
    return m_fieldControls[size_t(field)];
}

OptionValue frmOption::option(int field) const {
    QWidget* widget = fieldControl(field);
    // Decides where the value lives: in m_values until the controls exist, and in the widgets from
    // then on.
    if (!m_controls) {
        return m_values[size_t(field)];
    }
    switch (kOptionFields[size_t(field)].type) {
    case FieldType::Text:
        if (auto* box = qobject_cast<QLineEdit*>(widget)) {
            return {0, box->text()};
        }
        return {0, static_cast<QLabel*>(widget)->text()};
    case FieldType::Check:
        return {checkValue(*static_cast<QCheckBox*>(widget)), {}};
    case FieldType::Option:
        // Gives kOptionSelected rather than 1, the same number keepOption stores for a selected
        // button.
        return {static_cast<QRadioButton*>(widget)->isChecked() ? kOptionSelected : 0, {}};
    case FieldType::Colour:
        return {int32_t(static_cast<ColourButton*>(widget)->colour()), {}};
    case FieldType::Int16:
        return {static_cast<QComboBox*>(widget)->currentIndex(), {}};
    case FieldType::Int32:
        break;
    }
    return {};
}

// Sets the widget as a user's change would, so its change signals fire and whatever is connected
// to them follows. Check and list values out of range throw; for an option button, any number but
// 0 selects.
void frmOption::setOption(int field, const OptionValue& value) {
    QWidget* widget = fieldControl(field);
    if (!m_controls) {
        keepOption(field, value);
        return;
    }
    switch (kOptionFields[size_t(field)].type) {
    case FieldType::Text:
        if (auto* box = qobject_cast<QLineEdit*>(widget)) {
            box->setText(value.text);
        } else {
            static_cast<QLabel*>(widget)->setText(value.text);
        }
        break;
    case FieldType::Check:
        setCheckValue(*static_cast<QCheckBox*>(widget), value.number);
        break;
    case FieldType::Option:
        setOptionButton(*static_cast<QRadioButton*>(widget), value.number);
        break;
    case FieldType::Colour:
        static_cast<ColourButton*>(widget)->setColour(OleColor(value.number));
        break;
    case FieldType::Int16:
        setListPosition(*static_cast<QComboBox*>(widget), value.number);
        break;
    case FieldType::Int32:
        break;
    }
}

int32_t frmOption::optionNumber(int field) const {
    // A text field gives 0 here.
    return option(field).number;
}

QString frmOption::optionText(int field) const {
    return option(field).text;
}

void frmOption::setOptionNumber(int field, int32_t value) {
    // The text half is empty, so calling this for a text field would blank it.
    setOption(field, {value, {}});
}

void frmOption::setOptionText(int field, const QString& text) {
    // The number half is 0, so on a field of another type this would uncheck a box or move a list
    // to its first entry.
    setOption(field, {0, text});
}

// Takes a snapshot in table order, indexed by field as SetOptionInfo expects it.
OptionInfo frmOption::GetOptionInfo() const {
    OptionInfo info;
    for (int field = 0; field < kOptionFieldCount; ++field) {
        info[size_t(field)] = option(field);
    }
    return info;
}

// Sets the fields from first to last, both included. A refused value throws out of the loop, so
// the fields after it are not touched.
void frmOption::setOptions(const OptionInfo& info, int first, int last) {
    for (int field = first; field <= last; ++field) {
        setOption(field, info[size_t(field)]);
    }
}

void frmOption::SetOptionInfo(const OptionInfo& info) {
    setOptions(info, kFirstPage.first, kFirstPage.second);
    // The board shows the face the stored panel choice gives the panel's backlight state.
    if (m_backlight) {
        // Passes the state that is already selected, so the selection stays and only its effects
        // are applied again. Without a backlight the step is skipped.
        m_backlight->Option4_Click(m_backlight->selectedBacklight());
    }
    setOptions(info, kDigitPage.first, kDigitPage.second);
    // Waits until the whole digit page is set, so the preview is updated once with the complete
    // set of colours.
    updatePreview();
    for (const auto& [first, last] : kAfterPreview) {
        setOptions(info, first, last);
    }
    // Comes after all the runs because the path is asked of the dialog, not taken from info.
    SetPlgin(ticketPluginPath());
}

} // namespace fareboard
