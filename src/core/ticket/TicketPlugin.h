// TicketPlugin: a ticket plug-in as read: its ticket, elements, pictures and bar-code rules.
#pragma once

#include "core/ticket/PlgInfo.h"
#include "core/ticket/TicketBarcode.h"
#include "core/ticket/TicketTemplate.h"

#include <QImage>
#include <QLine>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace fareboard {

// The installed faces a plug-in can print in, by the names a plug-in gives them.
enum class TicketFont { Gothic, Mincho, PGothic, PMincho };
struct TicketFontName {
    TicketFont font;
    const char16_t* name;
    const char16_t* family;
};
inline constexpr std::array<TicketFontName, 4> kTicketFonts{{
    {TicketFont::Gothic, u"gothic", u"IPAGothic"},
    {TicketFont::Mincho, u"mincho", u"IPAMincho"},
    {TicketFont::PGothic, u"pgothic", u"IPAPGothic"},
    {TicketFont::PMincho, u"pmincho", u"IPAPMincho"},
}};

enum class TicketAlign { Start, Center, End };

// A line of text in a box: horizontal, or vertical Japanese writing (top to bottom). A text
// longer than its box is condensed to fit it.
struct TicketText {
    QRect box;
    TicketTemplate text;
    TicketFont font = TicketFont::Gothic;
    int size = 0; // glyph pixel size; 0: as large as the box allows
    bool bold = false;
    TicketAlign halign = TicketAlign::Start;  // left, centre, right in the box
    TicketAlign valign = TicketAlign::Center; // top, middle, bottom in the box
    bool vertical = false;
    QRgb color = 0xFF000000;
};

// The ticket number in digits that fill the box's height.
struct TicketNumber {
    QRect box;
    int pad = 0;
    TicketFont font = TicketFont::Gothic;
    bool bold = false;
    TicketAlign align = TicketAlign::Center;
    QRgb color = 0xFF000000;
};

struct TicketLine {
    QLine line;
    int width = 1;
    bool dash = false;
    QRgb color = 0xFF000000;
};

enum class TicketShape { Rectangle, Ellipse };

// An outlined box, or a filled area.
struct TicketBox {
    QRect box;
    bool filled = false;
    TicketShape shape = TicketShape::Rectangle;
    int radius = 0; // rounded corners of a rectangle
    int width = 1;  // the outline's
    bool dash = false;
    QRgb color = 0xFF000000;
};

// A picture from the plug-in's own folder, scaled into the box.
struct TicketImage {
    QRect box;
    QImage image;
};

// A bar code whose bars start at the box's corner; rotated, it turns about that corner and
// stays in its box. With a caption the data is printed under the bars.
struct TicketBarcode {
    QRect box; // the bars and caption as printed, rotation included
    TicketSymbology symbology = TicketSymbology::Codabar;
    TicketTemplate data;
    int module = 1;   // pixels per narrow module
    int height = 1;   // of the bars and caption, across the bars
    int rotation = 0; // 0, 90, 180 or 270 degrees clockwise
    bool caption = false;
    QRgb color = 0xFF000000;
};

using TicketElement =
    std::variant<TicketText, TicketNumber, TicketLine, TicketBox, TicketImage, TicketBarcode>;

enum class BarcodeScheme { Serial = 1, RouteDirection = 2 };

// Which direction flag a route number carries in the bar codes.
struct TicketDirection {
    int32_t from = 0;
    int32_t to = 0;
    QString flag;
};

// What the bar codes encode and for which routes and ticket numbers: outside these ranges the
// machine prints no bar code.
struct TicketBarcodeRules {
    BarcodeScheme scheme = BarcodeScheme::Serial;
    int32_t routeMax = 0;
    int32_t stopFrom = 0;
    int32_t stopTo = 0;
    std::vector<TicketDirection> directions;

    // The flag of a route, or nothing when no range holds it.
    std::optional<QString> directionOf(int32_t routeNo) const;
};

// A ticket layout as a plug-in file describes it.
struct TicketPlugin {
    static constexpr int32_t kFormatVersion = 1;

    QString name;
    QString notes;
    QSize size;
    QRgb background = 0xFFFFFFFF;
    QStringList operators;
    std::optional<TicketBarcodeRules> barcodes;
    std::vector<TicketElement> elements;

    // The capabilities follow from what the elements print: a date, time, route or stop name
    // in a text, bar codes, operator names.
    PlgInfo info() const;
    // The operator's name at a list position; the first name for none (−1) or a position the
    // list does not have; empty without names.
    QString operatorAt(int16_t position) const;
    // A ticket's values with what this plug-in prints for them: the operator's name at their
    // list position, the bar codes' direction flag of their route (empty without one).
    PrintedTicket printed(const TicketValues& values) const;
};

} // namespace fareboard
