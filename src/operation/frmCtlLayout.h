// frmCtlLayout: where every control of the panel stands, its colours and faces.
#pragma once

#include "core/platform/ControlElementName.h"
#include "core/platform/OleColor.h"

#include <QRect>
#include <QSize>
#include <QStringView>

#include <array>
#include <string_view>

// Where every control of the control panel stands, in pixels of its parent's client area, and
// the colours and faces of the panel.
namespace fareboard::frmCtlLayout {

struct Place {
    QStringView name;   // the control's own name, also its object name
    QStringView parent; // empty: the panel itself
    QRect rect;
};

inline constexpr int kTwipsPerPixel = 15;
// The panel's window widths are given as outer widths of a classic fixed dialog, whose border
// is 3 pixels a side; the client area is that much narrower.
inline constexpr int kClassicBorderWidth = 6;
inline constexpr QSize kDesignedClientSize{353, 173};
inline constexpr int kUnfoldedOuterTwips = 9000;
inline constexpr int kFoldedOuterTwips = 5385;
constexpr int clientWidthOfOuterTwips(int twips) {
    return twips / kTwipsPerPixel - kClassicBorderWidth;
}

// The keypad keys' shape: a rounded rectangle (2, 2)-(28, 25) of the key, corner ellipse 2 x 2.
inline constexpr QRect kKeyShape{QPoint(2, 2), QPoint(27, 24)};
inline constexpr int kKeyShapeCorner = 2;

// Keypad key CommandButton1(i): calculator order, 0 and the two route keys at the bottom.
constexpr QRect keyRect(int i) {
    constexpr std::array<int, 3> lefts{22, 54, 86};
    constexpr std::array<int, 4> tops{38, 65, 93, 121};
    constexpr QSize size{30, 26};
    int column = 0;
    int row = 3;
    if (i >= 1 && i <= 9) {
        column = (i - 1) % 3;
        row = 2 - (i - 1) / 3;
    } else if (i >= 10) {
        column = i - 9;
    }
    return {lefts[column], tops[row], size.width(), size.height()};
}

inline constexpr std::array kPlaces{
    // The panel.
    Place{u"Frame1(0)", u"", {2, -4, 133, 175}},
    Place{u"Frame1(1)", u"", {2, -4, 133, 175}},
    Place{u"Check1", u"", {142, 5, 85, 25}},
    Place{u"Command2(0)", u"", {138, 33, 43, 50}},
    Place{u"Command2(1)", u"", {182, 33, 46, 50}},
    Place{u"grpM_Tape", u"", {139, 84, 86, 85}},
    Place{u"Frame2", u"", {231, 4, 113, 48}},
    Place{u"Frame6", u"", {230, 52, 115, 94}},
    Place{u"Command4", u"", {230, 150, 56, 20}},
    Place{u"Command8", u"", {286, 150, 58, 20}},
    Place{u"Check4", u"", {329, 3, 22, 20}},
    Place{u"Label4", u"", {358, 9, 120, 14}},
    Place{u"picSeirikenPrev", u"", {361, 26, 220, 93}},
    Place{u"Combo1", u"", {362, 144, 200, 20}},
    // Keypad frame.
    Place{u"CommandButton1(0)", u"Frame1(1)", keyRect(0)},
    Place{u"CommandButton1(1)", u"Frame1(1)", keyRect(1)},
    Place{u"CommandButton1(2)", u"Frame1(1)", keyRect(2)},
    Place{u"CommandButton1(3)", u"Frame1(1)", keyRect(3)},
    Place{u"CommandButton1(4)", u"Frame1(1)", keyRect(4)},
    Place{u"CommandButton1(5)", u"Frame1(1)", keyRect(5)},
    Place{u"CommandButton1(6)", u"Frame1(1)", keyRect(6)},
    Place{u"CommandButton1(7)", u"Frame1(1)", keyRect(7)},
    Place{u"CommandButton1(8)", u"Frame1(1)", keyRect(8)},
    Place{u"CommandButton1(9)", u"Frame1(1)", keyRect(9)},
    Place{u"CommandButton1(10)", u"Frame1(1)", keyRect(10)},
    Place{u"CommandButton1(11)", u"Frame1(1)", keyRect(11)},
    Place{u"Command1(1)", u"Frame1(1)", {22, 150, 92, 21}},
    Place{u"Label9", u"Frame1(1)", {17, 11, 103, 22}},
    Place{u"Label2(0)", u"Frame1(1)", {15, 12, 60, 20}},
    Place{u"Label2(1)", u"Frame1(1)", {75, 12, 11, 20}},
    Place{u"Label2(2)", u"Frame1(1)", {86, 12, 34, 20}},
    // List frame.
    Place{u"Label5", u"Frame1(0)", {6, 16, 124, 18}},
    Place{u"Label6", u"Frame1(0)", {6, 42, 65, 16}},
    Place{u"Label7", u"Frame1(0)", {82, 42, 47, 16}},
    Place{u"List2(0)", u"Frame1(0)", {6, 61, 31, 21}},
    Place{u"List2(1)", u"Frame1(0)", {19, 61, 31, 21}},
    Place{u"List2(2)", u"Frame1(0)", {32, 61, 31, 21}},
    Place{u"List2(3)", u"Frame1(0)", {45, 61, 31, 21}},
    Place{u"List2(4)", u"Frame1(0)", {58, 61, 31, 21}},
    Place{u"Picture1", u"Frame1(0)", {71, 55, 11, 31}},
    Place{u"List3(0)", u"Frame1(0)", {82, 61, 15, 21}},
    Place{u"List3(1)", u"Frame1(0)", {98, 61, 15, 21}},
    Place{u"List3(2)", u"Frame1(0)", {114, 61, 15, 21}},
    Place{u"Command1(0)", u"Frame1(0)", {7, 97, 123, 21}},
    // Announcements.
    Place{u"cmdTapeBack", u"grpM_Tape", {5, 18, 37, 30}},
    Place{u"cmdTapeNext", u"grpM_Tape", {44, 18, 37, 30}},
    Place{u"cmdTapeStop", u"grpM_Tape", {5, 51, 37, 28}},
    Place{u"cmdTapeSet", u"grpM_Tape", {44, 51, 37, 28}},
    // Backlight.
    Place{u"Option4(0)", u"Frame2", {5, 18, 33, 24}},
    Place{u"Option4(1)", u"Frame2", {40, 18, 33, 24}},
    Place{u"Option4(2)", u"Frame2", {75, 18, 33, 24}},
    // Stop-name scrolling and late night.
    Place{u"Label3(0)", u"Frame6", {5, 13, 60, 14}},
    Place{u"Label1(0)", u"Frame6", {66, 11, 44, 16}},
    Place{u"HScroll1(0)", u"Frame6", {5, 29, 105, 15}},
    Place{u"Label3(1)", u"Frame6", {5, 46, 60, 14}},
    Place{u"Label1(1)", u"Frame6", {66, 44, 44, 16}},
    Place{u"HScroll1(1)", u"Frame6", {5, 62, 105, 15}},
    Place{u"Check2", u"Frame6", {5, 78, 105, 15}},
};

// A control of the table, by its row: its name, parent and rectangle.
struct PlaceId {
    size_t row;
};

constexpr const Place& placeAt(PlaceId id) {
    return kPlaces[id.row];
}

namespace places_detail {

constexpr std::u16string_view nameOf(const Place& place) {
    return {place.name.utf16(), size_t(place.name.size())};
}

// The row of the first place the test accepts; kPlaces.size() when none does.
template <class Test> constexpr size_t findRow(Test accepts) {
    for (size_t row = 0; row < kPlaces.size(); ++row) {
        if (accepts(nameOf(kPlaces[row]))) {
            return row;
        }
    }
    return kPlaces.size();
}

} // namespace places_detail

// A control named in the code, found while compiling: a name the table lacks does not
// compile.
consteval PlaceId placeId(std::u16string_view name) {
    const size_t row =
        places_detail::findRow([name](std::u16string_view each) { return each == name; });
    if (row == kPlaces.size()) {
        throw "no control of the panel has this name";
    }
    return {row};
}

// The elements array(0) ... array(N - 1) of a control array, for an index known only when the
// program runs; an element the table lacks does not compile.
template <size_t N> consteval std::array<PlaceId, N> placeIdsOf(std::u16string_view array) {
    std::array<PlaceId, N> ids{};
    for (size_t i = 0; i < N; ++i) {
        const ControlElement<char16_t> element{array, int(i)};
        ids[i].row = places_detail::findRow(
            [element](std::u16string_view each) { return namesElement(each, element); });
        if (ids[i].row == kPlaces.size()) {
            throw "the panel lacks an element of this control array";
        }
    }
    return ids;
}

// The rectangle of a control named in the code.
consteval QRect placeOf(std::u16string_view name) {
    return placeAt(placeId(name)).rect;
}

// Colours, 0x00BBGGRR.
inline constexpr OleColor kPanelBack = 0x000000;
inline constexpr OleColor kPanelText = 0xFFFFFF;
inline constexpr OleColor kDigitKeyBack = 0xE0E0E0;
inline constexpr OleColor kYellow = 0x00FFFF;
inline constexpr OleColor kReadoutText = 0x0080FF;
inline constexpr OleColor kTapeGroupBack = 0x969696;
inline constexpr OleColor kPreviewBack = 0xFFFFFF;
inline constexpr OleColor kValueBoxBack = 0xFFFFFF;
inline constexpr OleColor kValueBoxText = 0x000000;
// Sky blue: apart from every face and lit colour of the panel.
inline constexpr OleColor kFocusRing = 0xFFBF00;

// Faces: the proportional gothic for captions, the fixed gothic for digits that line up.
struct Face {
    QStringView family;
    double pointSize;
    bool bold;
};
inline constexpr Face kPanelFace{u"IPAPGothic", 9.0, false};
inline constexpr Face kDigitKeyFace{u"IPAPGothic", 15.75, true};
inline constexpr Face kRouteKeyFace{u"IPAPGothic", 8.25, false};
inline constexpr Face kReadoutFace{u"IPAGothic", 14.25, false};
inline constexpr Face kListFace{u"IPAGothic", 12.75, false};
inline constexpr Face kListTitleFace{u"IPAPGothic", 10.5, true};

} // namespace fareboard::frmCtlLayout
