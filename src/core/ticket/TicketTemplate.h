// TicketTemplate: the texts a ticket plug-in prints, with placeholders for a drawing's values.
#pragma once

#include "core/ticket/TicketValues.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace fareboard {

// What a ticket plug-in can print from the arguments of a drawing.
enum class TicketField {
    Stop,
    Date,
    Time,
    Year,
    Month,
    Day,
    Hour,
    Minute,
    Second,
    Route,
    Ticket,
    Row,
    Operator,
    Direction,
};

// A placeholder's name in a template ("{ticket:3}") and whether it is a number that can be
// zero-padded.
struct TicketFieldName {
    TicketField field;
    const char16_t* name;
    bool number;
};
inline constexpr std::array<TicketFieldName, 14> kTicketFieldNames{{
    {TicketField::Stop, u"stop", false},
    {TicketField::Date, u"date", false},
    {TicketField::Time, u"time", false},
    {TicketField::Year, u"year", true},
    {TicketField::Month, u"month", true},
    {TicketField::Day, u"day", true},
    {TicketField::Hour, u"hour", true},
    {TicketField::Minute, u"minute", true},
    {TicketField::Second, u"second", true},
    {TicketField::Route, u"route", true},
    {TicketField::Ticket, u"ticket", true},
    {TicketField::Row, u"row", true},
    {TicketField::Operator, u"operator", false},
    {TicketField::Direction, u"direction", false},
}};

// What a ticket prints: its values, with the operator's name and the bar codes' direction flag
// as the plug-in resolves them.
struct PrintedTicket {
    TicketValues values;
    QString operatorName;
    QString direction;
};

// A text with placeholders: "{name}" or "{name:N}" (a number zero-padded to N digits); "{{" and
// "}}" stand for the braces themselves.
class TicketTemplate {
public:
    struct Part {
        QString literal;
        std::optional<TicketField> field;
        int pad = 0;
    };
    static constexpr int kMaxPad = 9;

    // The template of a text, or nothing with the fault in error: an unknown name, a padding
    // on a text field or beyond kMaxPad, an unclosed or lone brace.
    static std::optional<TicketTemplate> parse(const QString& text, QString& error);

    const std::vector<Part>& parts() const { return m_parts; }
    bool uses(TicketField field) const;
    // The text with each placeholder replaced by its value.
    QString expand(const PrintedTicket& ticket) const;
    // The padding of each use of a field (0 unpadded).
    std::vector<int> pads(TicketField field) const;

private:
    std::vector<Part> m_parts;
};

// The printed form of one field: numbers in decimal, zero-padded to pad digits after any minus
// sign; a date or time part that the text does not give is empty.
QString ticketFieldText(TicketField field, int pad, const PrintedTicket& ticket);

} // namespace fareboard
