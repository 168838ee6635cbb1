// TicketPlugin: what a plug-in prints (PlgInfo), its operators and bar codes' direction flags.
#include "core/ticket/TicketPlugin.h"

#include <algorithm>
#include <initializer_list>

namespace fareboard {

namespace {

// Only TicketText elements are searched, so a TicketNumber or a field inside a bar code's data
// does not count here. One listed field in one text is enough for true.
bool printsAny(const std::vector<TicketElement>& elements,
               std::initializer_list<TicketField> fields) {
    return std::any_of(elements.begin(), elements.end(), [&](const TicketElement& element) {
        const auto* text = std::get_if<TicketText>(&element);
        return text && std::any_of(fields.begin(), fields.end(),
                                   [&](TicketField field) { return text->text.uses(field); });
    });
}

} // namespace

// Both ends belong to a range and the first range that holds the route wins: with 1 to 50 "A"
// listed before 40 to 90 "B", route 45 gives "A".
std::optional<QString> TicketBarcodeRules::directionOf(int32_t routeNo) const {
    for (const TicketDirection& direction : directions) {
        if (routeNo >= direction.from && routeNo <= direction.to) {
            return direction.flag;
        }
    }
    return std::nullopt;
}

PlgInfo TicketPlugin::info() const {
    PlgInfo info;
    info.FormatVersion = kFormatVersion;
    info.PrevWidth = size.width();
    info.PrevHeight = size.height();
    // Any one part is enough: a text that prints only the month sets CanDate to 1.
    info.CanDate = printsAny(elements, {TicketField::Date, TicketField::Year, TicketField::Month,
                                        TicketField::Day})
                       ? 1
                       : 0;
    info.CanTime = printsAny(elements, {TicketField::Time, TicketField::Hour, TicketField::Minute,
                                        TicketField::Second})
                       ? 1
                       : 0;
    info.CanRouteNo = printsAny(elements, {TicketField::Route}) ? 1 : 0;
    info.CanStopName = printsAny(elements, {TicketField::Stop}) ? 1 : 0;
    info.BarcodeCount =
        int32_t(std::count_if(elements.begin(), elements.end(), [](const TicketElement& element) {
            return std::holds_alternative<TicketBarcode>(element);
        }));
    info.CanBarcode = info.BarcodeCount > 0 ? 1 : 0;
    // Without bar-code rules these four fields keep PlgInfo's own defaults.
    if (barcodes) {
        info.RouteMax = barcodes->routeMax;
        // The enum's numbers go out as they are, 1 for Serial and 2 for RouteDirection, so
        // renumbering the enum changes what is reported.
        info.BarcodeScheme = int32_t(barcodes->scheme);
        info.StopFrom = barcodes->stopFrom;
        info.StopTo = barcodes->stopTo;
    }
    info.CorpSwitch = int32_t(operators.size());
    return info;
}

QString TicketPlugin::operatorAt(int16_t position) const {
    if (operators.isEmpty()) {
        return {};
    }
    // Tested before the list is indexed, which must not happen out of range. With three names, 0
    // to 2 pick their own name, while -1 and 3 both give the first.
    if (position < 0 || position >= operators.size()) {
        return operators.first();
    }
    return operators[position];
}

PrintedTicket TicketPlugin::printed(const TicketValues& values) const {
    PrintedTicket ticket{values, operatorAt(values.operatorIndex), {}};
    if (barcodes) {
        ticket.direction = barcodes->directionOf(values.routeNo).value_or(QString());
    }
    return ticket;
}

} // namespace fareboard
