// OptionsModel: the options' values under their controls' rules, and their named reads.
#include "core/settings/OptionsModel.h"

#include "core/platform/AppError.h"

#include <QVarLengthArray>

namespace fareboard {

namespace {

// The largest value a check box field may hold; keptValue refuses anything above it.
constexpr int32_t kGrey = 2;

// Runs before every index into m_values and kOptionFields in value and setValue, so a field of
// kNoOptionField (-1) raises AppError 9 instead of reading outside the arrays.
void checkField(int field) {
    if (field < 0 || field >= kOptionFieldCount) {
        throw AppError(ErrorNumber::SubscriptOutOfRange);
    }
}

// The field of a control array's element by its index, or AppError 9 where the array has
// none.
template <size_t N> int elementField(const std::array<int, N>& fields, int index) {
    // The bounds are tested first, since the last test reads the array. For txtSelectSound, index
    // 2 is within the 11 entries but holds kNoOptionField, so it is refused like index 11.
    if (index < 0 || size_t(index) >= N || fields[size_t(index)] == kNoOptionField) {
        throw AppError(ErrorNumber::SubscriptOutOfRange);
    }
    return fields[size_t(index)];
}

const PanelChoice& panelChoice(int state) {
    // The negative test comes before the cast, which would turn -1 into a huge unsigned number.
    if (state < 0 || size_t(state) >= kPanelChoices.size()) {
        throw AppError(ErrorNumber::SubscriptOutOfRange);
    }
    return kPanelChoices[size_t(state)];
}

// The value as its field keeps it, or AppError 9 for one its control cannot hold.
OptionValue keptValue(int field, const OptionValue& value) {
    const OptionField& entry = kOptionFields[size_t(field)];
    switch (entry.type) {
    case FieldType::Text:
        // The number is forced to 0, so two texts compare equal whatever number came with them. A
        // longer text is cut to the limit, not refused; the fixed date Label10 is kept whole.
        return {0, heldByTextBox(field) ? value.text.left(kTextBoxMaxLength) : value.text};
    case FieldType::Check:
        if (value.number < 0 || value.number > kGrey) {
            throw AppError(ErrorNumber::SubscriptOutOfRange);
        }
        return {value.number, {}};
    case FieldType::Option:
        // Any non-zero number becomes -1, so setting 1 on a selected button compares equal in
        // setValue and signals no change.
        return {value.number != 0 ? kOptionSelected : 0, {}};
    case FieldType::Int16:
        // The upper bound is the field's own list: Combo2 with 12 entries takes -1 to 11, Combo3
        // with 5 takes -1 to 4.
        if (value.number < -1 || value.number >= entry.listEntries) {
            throw AppError(ErrorNumber::SubscriptOutOfRange);
        }
        return {value.number, {}};
    case FieldType::Colour:
    // Colours and 32-bit numbers have no range to check and are kept as they come; only a text
    // passed along is dropped.
    case FieldType::Int32:
        break;
    }
    return {value.number, {}};
}

} // namespace

// The values are filled in directly, so no changed signal is sent for the defaults. A date of 15
// March 2008 is kept as "2008/03/15".
OptionsModel::OptionsModel(QDate today, QObject* parent)
    : QObject(parent), m_values(defaultOptionInfo(today.toString(kTicketDateFormat))) {}

// The reference points into m_values, so a later setValue on the same field shows through it; copy
// the value to keep the old one.
const OptionValue& OptionsModel::value(int field) const {
    checkField(field);
    return m_values[size_t(field)];
}

void OptionsModel::setValue(int field, const OptionValue& value) {
    checkField(field);
    // Checked before anything is written, so a refused value leaves the whole group as it was. It
    // is also a copy, so the argument may itself refer to an entry of m_values that is cleared
    // below.
    const OptionValue kept = keptValue(field, value);
    // The largest group has three buttons, so the entries fit the four places without a heap
    // allocation.
    QVarLengthArray<int, 4> changes;
    // Only selecting touches the group; writing 0 clears this one button. From the defaults,
    // selecting Option4(2) clears Option4(0) and then signals Option4(0) and Option4(2), in that
    // order.
    if (kOptionFields[size_t(field)].type == FieldType::Option && kept.number != 0) {
        const FieldRun group = optionGroupOf(field);
        for (int other = group.first; other <= group.last; ++other) {
            if (other != field && m_values[size_t(other)].number != 0) {
                m_values[size_t(other)] = {};
                changes.append(other);
            }
        }
    }
    if (m_values[size_t(field)] != kept) {
        m_values[size_t(field)] = kept;
        changes.append(field);
    }
    // Every value is in place before anyone hears of a change.
    for (int changedField : changes) {
        // The signal carries only the field, so a listener reads the value back from the model.
        // The list is local, so a listener may call setValue again without disturbing this loop.
        emit changed(changedField);
    }
}

// The text goes in empty, so calling this on a text field clears its text.
void OptionsModel::setNumber(int field, int32_t number) {
    setValue(field, {number, {}});
}

// The number goes in as 0, so calling this on a number field sets it to 0.
void OptionsModel::setText(int field, const QString& text) {
    setValue(field, {0, text});
}

// The run must lie within the table, because info is indexed before setValue checks the field. An
// empty run does nothing.
void OptionsModel::setValues(const OptionInfo& info, FieldRun run) {
    for (int field = run.first; field <= run.last; ++field) {
        // Signals go out after each field, while later fields of the run still hold their old
        // values. If info selects two buttons of one group, the later one stays selected.
        setValue(field, info[size_t(field)]);
    }
}

QString OptionsModel::fareFolder() const {
    return text(optionField("Text2(0)"));
}

void OptionsModel::setFareFolder(const QString& folder) {
    setText(optionField("Text2(0)"), folder);
}

QString OptionsModel::broadcastFolder() const {
    return text(optionField("Text2(1)"));
}

void OptionsModel::setBroadcastFolder(const QString& folder) {
    setText(optionField("Text2(1)"), folder);
}

// Any state but unchecked shows the labels.
bool OptionsModel::ticketNumbersShown() const {
    return number(optionField("Check1")) != 0;
}

void OptionsModel::setTicketNumbersShown(bool shown) {
    // Writes 1, never grey, so showing labels that were already shown by the grey state 2 still
    // counts as a change.
    setNumber(optionField("Check1"), shown ? 1 : 0);
}

int OptionsModel::ticketNumberFormat() const {
    return number(optionField("Combo2"));
}

void OptionsModel::setTicketNumberFormat(int position) {
    setNumber(optionField("Combo2"), position);
}

int16_t OptionsModel::ticketNumberPad() const {
    // The narrowing loses nothing, as a check box field holds only 0, 1 or 2.
    return int16_t(number(optionField("Check2")));
}

void OptionsModel::setTicketNumberPad(int16_t pad) {
    setNumber(optionField("Check2"), pad);
}

OleColor OptionsModel::labelColour(int state) const {
    return OleColor(number(elementField(kLabelColourFields, state)));
}

void OptionsModel::setLabelColour(int state, OleColor colour) {
    setNumber(elementField(kLabelColourFields, state), int32_t(colour));
}

bool OptionsModel::individualPanels() const {
    // Reads one button of the pair, so a group left without a selection counts as not individual.
    return number(optionField("Option3(1)")) != 0;
}

void OptionsModel::setIndividualPanels(bool individual) {
    // Selects the opposite button for false instead of writing 0, so the group keeps a selection
    // and setValue clears the other one.
    setNumber(individual ? optionField("Option3(1)") : optionField("Option3(0)"), kOptionSelected);
}

bool OptionsModel::userPanelChosen(int state) const {
    // State 1 leads to kPanelChoices[1], whose user index 2 is the button Option3(2).
    return number(kPanelOptionFields[size_t(panelChoice(state).user)]) != 0;
}

void OptionsModel::setUserPanelChosen(int state, bool user) {
    const PanelChoice& choice = panelChoice(state);
    // For state 2, true selects Option3(5) and thereby clears Option3(4). The path in
    // txtSelectPanel is left alone.
    setNumber(kPanelOptionFields[size_t(user ? choice.user : choice.builtIn)], kOptionSelected);
}

QString OptionsModel::panelPath(int state) const {
    return text(elementField(kPanelPathFields, state));
}

void OptionsModel::setPanelPath(int state, const QString& path) {
    setText(elementField(kPanelPathFields, state), path);
}

OleColor OptionsModel::digitBackColour() const {
    return OleColor(number(optionField("Command8(0)")));
}

void OptionsModel::setDigitBackColour(OleColor colour) {
    setNumber(optionField("Command8(0)"), int32_t(colour));
}

OleColor OptionsModel::digitUnlitColour() const {
    return OleColor(number(optionField("Command8(1)")));
}

void OptionsModel::setDigitUnlitColour(OleColor colour) {
    setNumber(optionField("Command8(1)"), int32_t(colour));
}

OleColor OptionsModel::digitLitColour() const {
    return OleColor(number(optionField("Command8(2)")));
}

void OptionsModel::setDigitLitColour(OleColor colour) {
    setNumber(optionField("Command8(2)"), int32_t(colour));
}

bool OptionsModel::infoNumberChecked(InfoNumber infoNumber) const {
    // The grey state counts as checked here, unlike in chimeiBold.
    return number(elementField(kInfoNumberFields, int(infoNumber))) != 0;
}

void OptionsModel::setInfoNumberChecked(InfoNumber infoNumber, bool checked) {
    setNumber(elementField(kInfoNumberFields, int(infoNumber)), checked ? 1 : 0);
}

int OptionsModel::infoListPosition(InfoList list) const {
    // Positions count from 0, so 0 stands for cell 1 or column 1, and -1 means that nothing is
    // selected.
    return number(elementField(kInfoListFields, int(list)));
}

void OptionsModel::setInfoListPosition(InfoList list, int position) {
    // The limit depends on the list: DataColumnNumber is bounded by kFareColumns, the other four
    // by the cell count.
    setNumber(elementField(kInfoListFields, int(list)), position);
}

OleColor OptionsModel::chimeiBackColour() const {
    return OleColor(number(optionField("Command9(0)")));
}

void OptionsModel::setChimeiBackColour(OleColor colour) {
    setNumber(optionField("Command9(0)"), int32_t(colour));
}

OleColor OptionsModel::chimeiForeColour() const {
    return OleColor(number(optionField("Command9(1)")));
}

void OptionsModel::setChimeiForeColour(OleColor colour) {
    setNumber(optionField("Command9(1)"), int32_t(colour));
}

int OptionsModel::chimeiFontMode() const {
    // The default is -1, no selection, so a caller must handle it before using the position as an
    // index.
    return number(optionField("Combo3"));
}

void OptionsModel::setChimeiFontMode(int position) {
    setNumber(optionField("Combo3"), position);
}

// Bold only when checked: the grey state draws plain.
bool OptionsModel::chimeiBold() const {
    return number(optionField("Check4")) == 1;
}

void OptionsModel::setChimeiBold(bool bold) {
    setNumber(optionField("Check4"), bold ? 1 : 0);
}

QString OptionsModel::soundSlot(SoundSlot slot) const {
    // The slot's number is the index in the array. StepColumn with value 3 gives slot 10, the last
    // one; value 4 would give 11 and raise AppError 9.
    return text(elementField(kSoundSlotFields, int(slot)));
}

void OptionsModel::setSoundSlot(SoundSlot slot, const QString& path) {
    setText(elementField(kSoundSlotFields, int(slot)), path);
}

bool OptionsModel::stepSoundAlways() const {
    return number(optionField("Option2(0)")) != 0;
}

void OptionsModel::setStepSoundAlways(bool always) {
    setNumber(always ? optionField("Option2(0)") : optionField("Option2(1)"), kOptionSelected);
}

int OptionsModel::stepSoundColumnPosition() const {
    return number(optionField("Combo1"));
}

void OptionsModel::setStepSoundColumnPosition(int position) {
    setNumber(optionField("Combo1"), position);
}

bool OptionsModel::stepSoundSync() const {
    // False by default, since Option6(1) is the button selected at the start.
    return number(optionField("Option6(0)")) != 0;
}

void OptionsModel::setStepSoundSync(bool sync) {
    setNumber(sync ? optionField("Option6(0)") : optionField("Option6(1)"), kOptionSelected);
}

bool OptionsModel::preAnnounceSoundAlways() const {
    // Option2 holds two separate groups, 0 with 1 and 2 with 3, so this choice and the step
    // sound's do not clear each other.
    return number(optionField("Option2(2)")) != 0;
}

void OptionsModel::setPreAnnounceSoundAlways(bool always) {
    setNumber(always ? optionField("Option2(2)") : optionField("Option2(3)"), kOptionSelected);
}

bool OptionsModel::preAnnounceSoundSync() const {
    return number(optionField("Option7(0)")) != 0;
}

void OptionsModel::setPreAnnounceSoundSync(bool sync) {
    setNumber(sync ? optionField("Option7(0)") : optionField("Option7(1)"), kOptionSelected);
}

bool OptionsModel::useTicketPreview() const {
    return number(optionField("chkUseSeiriPrev")) != 0;
}

void OptionsModel::setUseTicketPreview(bool use) {
    setNumber(optionField("chkUseSeiriPrev"), use ? 1 : 0);
}

QString OptionsModel::ticketPluginPath() const {
    return text(optionField("txtSeiriPlgDir"));
}

void OptionsModel::setTicketPluginPath(const QString& path) {
    setText(optionField("txtSeiriPlgDir"), path);
}

// The first selected of the three; the system date when none is.
TicketDateMode OptionsModel::ticketDateMode() const {
    for (size_t mode = 0; mode < kDateModeFields.size(); ++mode) {
        if (number(kDateModeFields[mode]) != 0) {
            // The array's order matches the enum's values, so the index found is the mode.
            return TicketDateMode(mode);
        }
    }
    return TicketDateMode::DrawingDay;
}

void OptionsModel::setTicketDateMode(TicketDateMode mode) {
    setNumber(elementField(kDateModeFields, int(mode)), kOptionSelected);
}

QString OptionsModel::fixedTicketDate() const {
    return text(optionField("Label10"));
}

void OptionsModel::setFixedTicketDate(const QString& date) {
    // The text is stored without checking that it is a date, and the date mode does not change
    // with it.
    setText(optionField("Label10"), date);
}

} // namespace fareboard
