// What the options mean, by the index of their control in its array.
#pragma once

#include <QString>

namespace fareboard {

// What the options mean, by the index of the control in its array.

// The ticket-number label formats of Combo2, positions 0 to 11.
inline constexpr int kTicketNumberFormats = 12;
// The stop-name display's font choices of Combo3, positions 0 to 4.
inline constexpr int kFontModes = 5;

// The information numbers of the digit page: the check boxes Check3(i).
enum class InfoNumber {
    StopOrder = 0,     // the row's place in the fare table
    TicketNumber = 1,  // the row's ticket number
    RouteNumber = 2,   // the route number as typed
    DataColumn = 3,    // a data column of the row
    CountFromZero = 4, // the stop order less one
};

// The lists of the digit page: Combo4(i), each a cell (position 0 for cell 1) or a column.
enum class InfoList {
    StopOrderCell = 0,
    TicketNumberCell = 1,
    RouteNumberCell = 2,
    DataColumnCell = 3,
    DataColumnNumber = 4, // position 0 for column 1
};

// The sound files: txtSelectSound(i). There is no slot 2.
enum class SoundSlot {
    RouteSetting = 0,    // a route key pressed
    Reset = 1,           // "リセット" pressed
    PreAnnounce = 3,     // before an announcement, always
    PreAnnounceFlag = 4, // before an announcement whose flag is 1; 5 and 6 for 2 and 3
    Step = 7,            // a data step, always
    StepColumn = 8,      // a data step whose chosen column holds 1; 9 and 10 for 2 and 3
};

// The first of three slots chosen by a value 1, 2 or 3.
inline SoundSlot slotForValue(SoundSlot first, int value) {
    return SoundSlot(int(first) + value - 1);
}

// The date a ticket carries: Option4(i).
enum class TicketDateMode {
    DrawingDay = 0,      // the system date at each drawing
    RouteSettingDay = 1, // the system date held from the route setting
    Fixed = 2,           // the date the options give
};

// The text of a fixed ticket date (Label10): "2008/03/15".
inline const QString kTicketDateFormat = QStringLiteral("yyyy/MM/dd");

} // namespace fareboard
