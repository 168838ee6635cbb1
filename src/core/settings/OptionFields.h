// kOptionFields: every option, its control, its type in the settings file and its default.
#pragma once

#include "core/board/BoardLayout.h"
#include "core/digits/DigitLook.h"
#include "core/fares/FareRow.h"
#include "core/platform/ControlElementName.h"
#include "core/platform/OleColor.h"
#include "core/settings/OptionNames.h"

#include <QString>

#include <array>
#include <cstdint>
#include <string_view>

namespace fareboard {

// The ticket-number label colours of the simulated model, per backlight state: OFF, ON1, ON2.
// The model's defaults put them on the options, which keep them from then on.
inline constexpr std::array<OleColor, 3> kModelLabelColours{0x008000, 0x00C000, 0x00C000};

// How a value is held by its control and kept in the settings file.
enum class FieldType : uint8_t {
    Int16,  // a list position (-1: none selected) or another 16-bit number
    Int32,  // a 32-bit number
    Check,  // a check box: 0 unchecked, 1 checked, 2 grey
    Option, // an option button: -1 selected, 0 not
    Colour, // 0x00BBGGRR, kept as 32 bits
    Text,   // Shift_JIS bytes after a 16-bit byte count
};

// The bytes of a value of the type in the settings file; a text adds its own bytes to these.
constexpr int fieldWidth(FieldType type) {
    return type == FieldType::Int32 || type == FieldType::Colour ? 4 : 2;
}

// One option of the options dialog: the control that holds it (its object name), the type of
// its value, the value it has when no settings file exists and, for a list, how many entries
// it offers.
struct OptionField {
    std::string_view control;
    FieldType type;
    int32_t defaultValue = 0; // texts start empty
    int listEntries = 0;
};

inline constexpr int32_t kOptionSelected = -1;

// Every option, in the order of the settings file: a page of the dialog after the other.
inline constexpr std::array<OptionField, 61> kOptionFields{{
    // Data folders.
    {"Text2(0)", FieldType::Text},
    {"Text2(1)", FieldType::Text},
    // Panels and ticket-number labels.
    {"Check1", FieldType::Check},
    {"Command5(0)", FieldType::Colour, int32_t(kModelLabelColours[0])},
    {"Command5(1)", FieldType::Colour, int32_t(kModelLabelColours[1])},
    {"Command5(2)", FieldType::Colour, int32_t(kModelLabelColours[2])},
    {"Combo2", FieldType::Int16, 0, kTicketNumberFormats},
    {"Check2", FieldType::Check},
    {"Option3(0)", FieldType::Option, kOptionSelected},
    {"Option3(1)", FieldType::Option},
    {"Option3(7)", FieldType::Option, kOptionSelected},
    {"Option3(6)", FieldType::Option},
    {"Option3(3)", FieldType::Option, kOptionSelected},
    {"Option3(2)", FieldType::Option},
    {"Option3(4)", FieldType::Option, kOptionSelected},
    {"Option3(5)", FieldType::Option},
    {"txtSelectPanel(0)", FieldType::Text},
    {"txtSelectPanel(1)", FieldType::Text},
    {"txtSelectPanel(2)", FieldType::Text},
    // Digit colours and information digits.
    {"Command8(0)", FieldType::Colour, int32_t(kDefaultDigitLook.backColour)},
    {"Command8(1)", FieldType::Colour, int32_t(kDefaultDigitLook.unlitColour)},
    {"Command8(2)", FieldType::Colour, int32_t(kDefaultDigitLook.litColour)},
    {"Check3(0)", FieldType::Check},
    {"Combo4(0)", FieldType::Int16, 0, BoardLayout::kCellCount},
    {"Check3(4)", FieldType::Check},
    {"Check3(1)", FieldType::Check},
    {"Combo4(1)", FieldType::Int16, 0, BoardLayout::kCellCount},
    {"Check3(2)", FieldType::Check},
    {"Combo4(2)", FieldType::Int16, 0, BoardLayout::kCellCount},
    {"Check3(3)", FieldType::Check},
    {"Combo4(4)", FieldType::Int16, 0, kFareColumns},
    {"Combo4(3)", FieldType::Int16, 0, BoardLayout::kCellCount},
    // Stop-name display.
    {"Command9(0)", FieldType::Colour, 0x808080},
    {"Command9(1)", FieldType::Colour, 0x00FFFF},
    {"Combo3", FieldType::Int16, -1, kFontModes},
    {"Check4", FieldType::Check},
    // Sounds.
    {"txtSelectSound(0)", FieldType::Text},
    {"txtSelectSound(1)", FieldType::Text},
    {"Option2(0)", FieldType::Option, kOptionSelected},
    {"Option2(1)", FieldType::Option},
    {"Option6(0)", FieldType::Option},
    {"Option6(1)", FieldType::Option, kOptionSelected},
    {"txtSelectSound(7)", FieldType::Text},
    {"Combo1", FieldType::Int16, 0, kFareColumns},
    {"txtSelectSound(8)", FieldType::Text},
    {"txtSelectSound(9)", FieldType::Text},
    {"txtSelectSound(10)", FieldType::Text},
    {"Option2(2)", FieldType::Option, kOptionSelected},
    {"Option2(3)", FieldType::Option},
    {"Option7(0)", FieldType::Option, kOptionSelected},
    {"Option7(1)", FieldType::Option},
    {"txtSelectSound(3)", FieldType::Text},
    {"txtSelectSound(4)", FieldType::Text},
    {"txtSelectSound(5)", FieldType::Text},
    {"txtSelectSound(6)", FieldType::Text},
    // Ticket preview.
    {"chkUseSeiriPrev", FieldType::Check},
    {"txtSeiriPlgDir", FieldType::Text},
    {"Option4(0)", FieldType::Option, kOptionSelected},
    {"Option4(1)", FieldType::Option},
    {"Option4(2)", FieldType::Option},
    {"Label10", FieldType::Text}, // the fixed ticket date; starts as the day the dialog loads
}};

inline constexpr int kOptionFieldCount = int(kOptionFields.size());

// Where no option is held: an index a control array lacks (txtSelectSound(2)).
inline constexpr int kNoOptionField = -1;

namespace optionfields_detail {

// The position of a control's option in the table; kNoOptionField for a control that holds
// none.
constexpr int find(std::string_view control) {
    for (int i = 0; i < kOptionFieldCount; ++i) {
        if (kOptionFields[size_t(i)].control == control) {
            return i;
        }
    }
    return kNoOptionField;
}

constexpr int findElement(std::string_view array, int index) {
    for (int i = 0; i < kOptionFieldCount; ++i) {
        if (namesElement(kOptionFields[size_t(i)].control, ControlElement<char>{array, index})) {
            return i;
        }
    }
    return kNoOptionField;
}

} // namespace optionfields_detail

// The field of a control named in the code, found while compiling: a name the table lacks
// does not compile.
consteval int optionField(std::string_view control) {
    const int field = optionfields_detail::find(control);
    if (field < 0) {
        throw "no option is held by this control";
    }
    return field;
}

// The fields of a control array's elements array(0) ... array(N - 1), for an index known only
// when the program runs. Every element holds an option but `gap`, which the array lacks;
// anything else does not compile.
template <size_t N>
consteval std::array<int, N> optionFieldsOf(std::string_view array, int gap = kNoOptionField) {
    std::array<int, N> fields{};
    for (size_t i = 0; i < N; ++i) {
        fields[i] = optionfields_detail::findElement(array, int(i));
        if ((fields[i] == kNoOptionField) != (int(i) == gap)) {
            throw "the control array holds options otherwise";
        }
    }
    return fields;
}

// The control arrays whose elements other code picks by an index.
inline constexpr auto kFolderFields = optionFieldsOf<2>("Text2");
inline constexpr auto kLabelColourFields = optionFieldsOf<3>("Command5");
inline constexpr auto kPanelOptionFields = optionFieldsOf<8>("Option3");
inline constexpr auto kPanelPathFields = optionFieldsOf<3>("txtSelectPanel");
inline constexpr auto kDigitColourFields = optionFieldsOf<3>("Command8");
inline constexpr auto kInfoNumberFields = optionFieldsOf<5>("Check3");
inline constexpr auto kInfoListFields = optionFieldsOf<5>("Combo4");
inline constexpr auto kChimeiColourFields = optionFieldsOf<2>("Command9");
inline constexpr auto kSoundSlotFields = optionFieldsOf<11>("txtSelectSound", 2);
inline constexpr auto kSoundChoiceFields = optionFieldsOf<4>("Option2");
inline constexpr auto kStepPlayFields = optionFieldsOf<2>("Option6");
inline constexpr auto kPreAnnouncePlayFields = optionFieldsOf<2>("Option7");
inline constexpr auto kDateModeFields = optionFieldsOf<3>("Option4");

// The two option buttons of each backlight state's picture, as indexes of Option3: the
// built-in face and the user's panel.
struct PanelChoice {
    int builtIn;
    int user;
};
inline constexpr std::array<PanelChoice, 3> kPanelChoices{{{7, 6}, {3, 2}, {4, 5}}};

// A run of consecutive fields of the table.
struct FieldRun {
    int first;
    int last;
    constexpr bool holds(int field) const { return field >= first && field <= last; }
};

// The option buttons that exclude each other, each group a run of the table: selecting one
// clears the others of its run.
inline constexpr std::array<FieldRun, 9> kOptionGroups{{
    {optionField("Option3(0)"), optionField("Option3(1)")},
    {optionField("Option3(7)"), optionField("Option3(6)")},
    {optionField("Option3(3)"), optionField("Option3(2)")},
    {optionField("Option3(4)"), optionField("Option3(5)")},
    {optionField("Option2(0)"), optionField("Option2(1)")},
    {optionField("Option6(0)"), optionField("Option6(1)")},
    {optionField("Option2(2)"), optionField("Option2(3)")},
    {optionField("Option7(0)"), optionField("Option7(1)")},
    {optionField("Option4(0)"), optionField("Option4(2)")},
}};

// The group of an option button's field; an empty run for any other field.
constexpr FieldRun optionGroupOf(int field) {
    for (const FieldRun& group : kOptionGroups) {
        if (group.holds(field)) {
            return group;
        }
    }
    return {0, -1};
}

// Every option button is in one group, and the groups hold nothing else.
consteval bool groupsHoldEveryOptionButton() {
    for (int field = 0; field < kOptionFieldCount; ++field) {
        int groups = 0;
        for (const FieldRun& group : kOptionGroups) {
            groups += group.holds(field) ? 1 : 0;
        }
        const bool option = kOptionFields[size_t(field)].type == FieldType::Option;
        if (groups != (option ? 1 : 0)) {
            return false;
        }
    }
    return true;
}
static_assert(groupsHoldEveryOptionButton());

// A text option is held by a text box, which keeps at most this many characters, except the
// fixed ticket date, which a label shows.
inline constexpr int kTextBoxMaxLength = 32767;
constexpr bool heldByTextBox(int field) {
    return kOptionFields[size_t(field)].type == FieldType::Text && field != optionField("Label10");
}

// The value of one option: a number, or a text for the text fields.
struct OptionValue {
    int32_t number = 0;
    QString text;
    bool operator==(const OptionValue&) const = default;
};

// The options as the settings file keeps them, one value per field of the table.
using OptionInfo = std::array<OptionValue, kOptionFieldCount>;

// Every option at its default, with the fixed ticket date given (the dialog's load date).
OptionInfo defaultOptionInfo(const QString& fixedDate);

// A number list offers its entries; no other field is a list.
consteval bool listsOfferEntries() {
    for (const OptionField& field : kOptionFields) {
        if ((field.type == FieldType::Int16) != (field.listEntries > 0)) {
            return false;
        }
    }
    return true;
}
static_assert(listsOfferEntries());

} // namespace fareboard
