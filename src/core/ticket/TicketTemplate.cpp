// TicketTemplate: a template's placeholders parsed and filled for a drawing.
#include "core/ticket/TicketTemplate.h"

#include <QDate>
#include <QTime>

#include <algorithm>

namespace fareboard {

namespace {

// The comparison is exact and case-sensitive, so "{Ticket}", "{ ticket}" and the empty "{}" all
// give null, which parse reports as an unknown placeholder. The pointer refers to the constant
// table and stays valid for the whole run.
const TicketFieldName* fieldNamed(QStringView name) {
    for (const TicketFieldName& entry : kTicketFieldNames) {
        if (name == QStringView(entry.name)) {
            return &entry;
        }
    }
    return nullptr;
}

// A number, then its width, as QString::arg takes them.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
QString padded(qint64 value, int pad) {
    // The sign is taken off first so that the zeros go after it: -7 at pad 3 becomes "-007". The
    // width is a minimum, so 12345 at pad 3 keeps all its digits, and pad 0 adds nothing.
    const QString digits = QString::number(value < 0 ? -value : value);
    const QString body = digits.rightJustified(pad, u'0');
    return value < 0 ? u'-' + body : body;
}

// The date of the system's form (month-day-year) or of a fixed date (year/month/day).
QDate dateOf(const QString& text) {
    // Each format must fit the whole text. A text that fits neither gives an invalid date, which
    // ticketFieldText prints as nothing.
    for (const QString& format : {QStringLiteral("MM-dd-yyyy"), QStringLiteral("yyyy/MM/dd")}) {
        const QDate date = QDate::fromString(text, format);
        if (date.isValid()) {
            return date;
        }
    }
    return {};
}

} // namespace

std::optional<TicketTemplate> TicketTemplate::parse(const QString& text, QString& error) {
    TicketTemplate result;
    QString literal;
    // An empty run adds no part, so "{hour}{minute}" becomes two parts with no blank literal
    // between them.
    const auto flush = [&] {
        if (!literal.isEmpty()) {
            result.m_parts.push_back({literal, std::nullopt, 0});
            literal.clear();
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A "}" met here is outside a placeholder, because the placeholder code below moves i onto
        // its own closing brace.
        if (c == u'}') {
            if (i + 1 < text.size() && text[i + 1] == u'}') {
                literal += c;
                ++i;
                continue;
            }
            error = QStringLiteral("a lone \"}\" (write \"}}\" for the brace itself)");
            return std::nullopt;
        }
        if (c != u'{') {
            literal += c;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == u'{') {
            literal += c;
            ++i;
            continue;
        }
        // The first "}" ends the placeholder and braces do not nest: "{a{b}" looks up the name
        // "a{b" and is refused as unknown.
        const qsizetype close = text.indexOf(u'}', i + 1);
        if (close < 0) {
            error = QStringLiteral("a \"{\" without its \"}\" (write \"{{\" for the brace itself)");
            return std::nullopt;
        }
        // For "{ticket:3}" at i = 0, close is 9, so this takes 8 characters, "ticket:3". The colon
        // at 6 then splits it into name and width.
        const QStringView inside = QStringView(text).mid(i + 1, close - i - 1);
        const qsizetype colon = inside.indexOf(u':');
        const QStringView name = colon < 0 ? inside : inside.left(colon);
        const TicketFieldName* entry = fieldNamed(name);
        if (!entry) {
            error = QStringLiteral("unknown placeholder {%1}").arg(name);
            return std::nullopt;
        }
        int pad = 0;
        if (colon >= 0) {
            const QStringView width = inside.mid(colon + 1);
            bool ok = false;
            // Only a single character is converted. "{ticket:}" and "{ticket:12}" leave ok false
            // and are refused below, while "{ticket:0}" converts but fails the lower bound.
            pad = width.size() == 1 ? width.toInt(&ok) : 0;
            // This is tested before the width, so "{stop:12}" is told that a text takes no
            // padding, not that its digit is wrong.
            if (!entry->number) {
                error = QStringLiteral("{%1} is a text and takes no padding").arg(name);
                return std::nullopt;
            }
            if (!ok || pad < 1 || pad > kMaxPad) {
                error = QStringLiteral("the padding of {%1} is not a digit 1 … %2")
                            .arg(name)
                            .arg(kMaxPad);
                return std::nullopt;
            }
        }
        // The text gathered so far must be stored before the placeholder, since expand joins the
        // parts in their stored order.
        flush();
        result.m_parts.push_back({QString(), entry->field, pad});
        // The loop's own increment then steps past the closing brace.
        i = close;
    }
    flush();
    return result;
}

bool TicketTemplate::uses(TicketField field) const {
    // A literal part has no field, and an empty optional equals no TicketField, so literals never
    // match.
    return std::any_of(m_parts.begin(), m_parts.end(),
                       [field](const Part& part) { return part.field == field; });
}

std::vector<int> TicketTemplate::pads(TicketField field) const {
    std::vector<int> result;
    // The result follows the order of the text and keeps repeats: "{ticket:3}-{ticket}" gives 3, 0
    // for Ticket.
    for (const Part& part : m_parts) {
        if (part.field == field) {
            result.push_back(part.pad);
        }
    }
    return result;
}

QString TicketTemplate::expand(const PrintedTicket& ticket) const {
    QString result;
    for (const Part& part : m_parts) {
        // Inserted values are not parsed again, so a stop name that contains braces prints as it
        // is.
        result += part.field ? ticketFieldText(*part.field, part.pad, ticket) : part.literal;
    }
    return result;
}

QString ticketFieldText(TicketField field, int pad, const PrintedTicket& ticket) {
    const TicketValues& values = ticket.values;
    // The pointer to a QDate getter lets year, month and day share one parse and one validity
    // check. Padding never shortens, so {year:2} for 2008 still prints "2008".
    const auto datePart = [&](int (QDate::*part)() const) {
        const QDate date = dateOf(values.date);
        return date.isValid() ? padded((date.*part)(), pad) : QString();
    };
    const auto timePart = [&](int (QTime::*part)() const) {
        const QTime time = QTime::fromString(values.time, QStringLiteral("HH:mm:ss"));
        return time.isValid() ? padded((time.*part)(), pad) : QString();
    };
    switch (field) {
    case TicketField::Stop:
        return values.stopName;
    case TicketField::Date:
        return values.date;
    case TicketField::Time:
        return values.time;
    case TicketField::Year:
        return datePart(&QDate::year);
    case TicketField::Month:
        return datePart(&QDate::month);
    case TicketField::Day:
        return datePart(&QDate::day);
    case TicketField::Hour:
        return timePart(&QTime::hour);
    case TicketField::Minute:
        return timePart(&QTime::minute);
    case TicketField::Second:
        return timePart(&QTime::second);
    case TicketField::Route:
        return padded(values.routeNo, pad);
    case TicketField::Ticket:
        return padded(values.ticketNo, pad);
    case TicketField::Row:
        return padded(values.row, pad);
    case TicketField::Operator:
        return ticket.operatorName;
    case TicketField::Direction:
        return ticket.direction;
    }
    // The switch handles each TicketField; this return is for a value outside the enum.
    return {};
}

} // namespace fareboard
