// TicketPainter: a plug-in's ticket painted element by element.
#include "core/ticket/TicketPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace fareboard {

namespace {

// Characters turned a quarter clockwise in vertical writing: the long vowel, dashes, waves,
// brackets and arrows, whose horizontal forms would cross the column.
const QString kTurnedVertically =
    QStringLiteral("ー－‐―—～〜…‥=＝-~()[]{}<>（）「」『』【】〔〕［］｛｝〈〉《》→←⇒");
// Small kana and the comma and full stop sit towards the top right of a vertical cell.
const QString kSmallKana = QStringLiteral("ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ");
const QString kStops = QStringLiteral("、。，．");

// Gives where something of the given length begins in the room, on either axis. With start 10,
// room 100 and length 40 the result is 10, 40 or 70 for Start, Center or End. A length beyond the
// room gives a start before the box for Center and End.
qreal alignedStart(TicketAlign align, qreal start, qreal room, qreal length) {
    switch (align) {
    case TicketAlign::Start:
        return start;
    case TicketAlign::Center:
        return start + (room - length) / 2;
    case TicketAlign::End:
        break;
    }
    return start + room - length;
}

// One horizontal line in the box, condensed when wider than the box.
void drawHorizontal(QPainter& painter, const QRect& box, const QString& text, const QFont& font,
                    TicketAlign halign, TicketAlign valign) {
    const QFontMetricsF metrics(font);
    const qreal advance = metrics.horizontalAdvance(text);
    // Text is narrowed but never widened: an advance of 200 in a box 150 wide gives 0.75. It then
    // fills the width exactly, and halign makes no difference.
    const qreal scale = advance > box.width() ? box.width() / advance : 1.0;
    const qreal x = alignedStart(halign, box.left(), box.width(), advance * scale);
    const qreal height = metrics.ascent() + metrics.descent();
    const qreal top = alignedStart(valign, box.top(), box.height(), height);
    painter.save();
    // Moves the origin to the baseline before scaling, so that the scale narrows the text from its
    // left edge and does not shift the offset itself. The text is drawn with the painter's font,
    // which drawText has set to the one measured here.
    painter.translate(x, top + metrics.ascent());
    painter.scale(scale, 1.0);
    painter.drawText(QPointF(0, 0), text);
    painter.restore();
}

// The cells of vertical writing: one character each, except that a run of two or three
// half-width digits stands across one cell (縦中横), as in "12番".
QStringList verticalCells(const QString& text) {
    QStringList cells;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype run = 0;
        while (i + run < text.size() && text[i + run] >= u'0' && text[i + run] <= u'9') {
            ++run;
        }
        if (run == 2 || run == 3) {
            cells.append(text.mid(i, run));
            i += run;
            continue;
        }
        // A surrogate pair is one character in two units and must stay in one cell; a high
        // surrogate at the very end is taken alone.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        cells.append(text.mid(i, length));
        i += length;
    }
    return cells;
}

void drawVertical(QPainter& painter, const QRect& box, const QString& text, const QFont& font,
                  TicketAlign halign, TicketAlign valign) {
    const QStringList cells = verticalCells(text);
    // Guards the division by the number of cells below.
    if (cells.isEmpty()) {
        return;
    }
    const QFontMetricsF metrics(font);
    const qreal em = font.pixelSize();
    // Cells are an em apart until the column gets too long: 8 cells of 20 pixels in a box 120 high
    // get a pitch of 15, and each is flattened to 0.75 of its height.
    const qreal pitch = std::min(em, qreal(box.height()) / qreal(cells.size()));
    const qreal x = alignedStart(halign, box.left(), box.width(), em);
    const qreal top = alignedStart(valign, box.top(), box.height(), pitch * qreal(cells.size()));
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const QString& cell = cells[i];
        painter.save();
        // The origin becomes the centre of the cell, so the squeezing and turning below happen
        // about that point.
        painter.translate(x + em / 2, top + pitch * (qreal(i) + 0.5));
        // Set before the rotation, so it still acts along the column on a turned character.
        painter.scale(1.0, pitch / em);
        const qreal advance = metrics.horizontalAdvance(cell);
        // A surrogate pair also has two units but is not a run of digits, hence the second test.
        // Digits that already fit an em keep their width.
        if (cell.size() > 1 && !cell[0].isHighSurrogate() && advance > em) {
            painter.scale(em / advance, 1.0); // digits across the cell
        } else if (kTurnedVertically.contains(cell)) {
            painter.rotate(90);
        } else if (kSmallKana.contains(cell)) {
            // Up is negative y, and the offsets are parts of an em, so they follow the font size.
            // The comma and full stop below move much further, 0.55 against 0.1.
            painter.translate(em * 0.1, -em * 0.1);
        } else if (kStops.contains(cell)) {
            painter.translate(em * 0.55, -em * 0.55);
        }
        // As wide as the text when that exceeds an em, so the centring works on its full width;
        // for squeezed digits the scale above brings this width back to an em.
        const qreal width = std::max(em, advance);
        painter.drawText(QRectF(-width / 2, -em / 2, width, em), Qt::AlignCenter, cell);
        painter.restore();
    }
}

void drawText(QPainter& painter, const TicketText& text, const PrintedTicket& ticket) {
    const QString printed = text.text.expand(ticket);
    if (printed.isEmpty()) {
        return;
    }
    // The side across the writing direction gives the font size when the element sets none.
    const int side = text.vertical ? text.box.width() : text.box.height();
    const QFont font = ticketFont(text.font, text.size > 0 ? text.size : side, text.bold);
    painter.save();
    // Intersecting keeps the clip set by paintTicket, so a box reaching over the ticket's edge
    // does not print outside it.
    painter.setClipRect(text.box, Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(text.color));
    if (text.vertical) {
        drawVertical(painter, text.box, printed, font, text.halign, text.valign);
    } else {
        drawHorizontal(painter, text.box, printed, font, text.halign, text.valign);
    }
    painter.restore();
}

// The digits' own height fills the box: the font is sized by the ink of "0" … "9", then
// stretched by what rounding to whole pixels left over.
void drawNumber(QPainter& painter, const TicketNumber& number, const PrintedTicket& ticket) {
    const QString digits = ticketFieldText(TicketField::Ticket, number.pad, ticket);
    const QString allDigits = QStringLiteral("0123456789");
    constexpr qreal kReference = 100.0;
    // Measures all ten digits rather than the number printed, so that size and baseline stay the
    // same from ticket to ticket.
    const QRectF reference = QFontMetricsF(ticketFont(number.font, kReference, number.bold))
                                 .tightBoundingRect(allDigits);
    // A font without ink for the digits would make the division below fail, so nothing is drawn.
    if (reference.height() <= 0) {
        return;
    }
    // If the ink were 72 high at 100 pixels, a box 36 high would ask for a font of 50 pixels.
    // ticketFont rounds to whole pixels, which is why the ink is measured again below.
    const QFont font =
        ticketFont(number.font, kReference * number.box.height() / reference.height(), number.bold);
    const QFontMetricsF metrics(font);
    const QRectF ink = metrics.tightBoundingRect(allDigits);
    const qreal advance = metrics.horizontalAdvance(digits);
    const qreal scaleX = advance > number.box.width() ? number.box.width() / advance : 1.0;
    const qreal scaleY = number.box.height() / ink.height();
    const qreal x =
        alignedStart(number.align, number.box.left(), number.box.width(), advance * scaleX);
    painter.save();
    painter.setClipRect(number.box, Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(number.color));
    // The ink's top is negative, as it lies above the baseline. Subtracting it, already stretched,
    // puts the baseline where the top of the digits meets the top of the box.
    painter.translate(x, number.box.top() - ink.top() * scaleY);
    painter.scale(scaleX, scaleY);
    painter.drawText(QPointF(0, 0), digits);
    painter.restore();
}

QPen strokePen(QRgb colour, int width, bool dash) {
    // Flat caps end a line at its end points instead of half a pen width beyond them.
    QPen pen(QColor::fromRgb(colour), width, dash ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap,
             Qt::MiterJoin);
    return pen;
}

void drawLine(QPainter& painter, const TicketLine& line) {
    painter.save();
    // Level and upright lines keep hard pixel edges; slanted ones are smoothed.
    const bool straight = line.line.dx() == 0 || line.line.dy() == 0;
    painter.setRenderHint(QPainter::Antialiasing, !straight);
    painter.setPen(strokePen(line.color, line.width, line.dash));
    painter.drawLine(line.line);
    painter.restore();
}

void drawBox(QPainter& painter, const TicketBox& box) {
    const QColor colour = QColor::fromRgb(box.color);
    const bool square = box.shape == TicketShape::Rectangle && box.radius == 0;
    if (square && box.filled) {
        painter.fillRect(box.box, colour);
        return;
    }
    if (square && !box.dash) {
        // Four bands inside the box: its outline covers exactly its own pixels.
        const QRect& r = box.box;
        // Limits the bands to the box: a width of 10 in a box 6 high becomes 6, which simply fills
        // it.
        const int w = std::min({box.width, r.width(), r.height()});
        painter.fillRect(QRect(r.left(), r.top(), r.width(), w), colour);
        // bottom() is the last row inside the rectangle, hence the + 1. With top 10, height 20 and
        // w 3 the band starts at 27 and covers rows 27 to 29. The right band is reckoned likewise.
        painter.fillRect(QRect(r.left(), r.bottom() + 1 - w, r.width(), w), colour);
        painter.fillRect(QRect(r.left(), r.top(), w, r.height()), colour);
        painter.fillRect(QRect(r.right() + 1 - w, r.top(), w, r.height()), colour);
        return;
    }
    painter.save();
    // The one square box that gets this far is the dashed outline, which is drawn without
    // smoothing.
    painter.setRenderHint(QPainter::Antialiasing, !square);
    // A stroke is centred on its path, so moving the path in by half the width keeps the outline
    // inside the box: 2 pixels for a width of 4. A filled shape needs no such room.
    const qreal inset = box.filled ? 0.0 : box.width / 2.0;
    const QRectF area = QRectF(box.box).adjusted(inset, inset, -inset, -inset);
    QPainterPath path;
    if (box.shape == TicketShape::Ellipse) {
        path.addEllipse(area);
    } else {
        path.addRoundedRect(area, box.radius, box.radius);
    }
    if (box.filled) {
        painter.fillPath(path, colour);
    } else {
        painter.strokePath(path, strokePen(box.color, box.width, box.dash));
    }
    painter.restore();
}

void drawImage(QPainter& painter, const TicketImage& image) {
    painter.save();
    // The whole image is stretched to its box whatever its proportions; this hint smooths the
    // result.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(image.box), image.image);
    painter.restore();
}

// Tells whether the plug-in has a bar code for this ticket. The bounds are inclusive: with
// routeMax 20, routes 1 and 20 pass and 0 and 21 do not. Schemes other than Serial also need a
// direction, so a ticket without one gets no bar code.
bool encodes(const TicketBarcodeRules& rules, const PrintedTicket& ticket) {
    const TicketValues& values = ticket.values;
    return values.routeNo >= 1 && values.routeNo <= rules.routeMax &&
           values.ticketNo >= rules.stopFrom && values.ticketNo <= rules.stopTo &&
           (rules.scheme == BarcodeScheme::Serial || !ticket.direction.isEmpty());
}

void drawBarcode(QPainter& painter, const TicketBarcode& barcode, const PrintedTicket& ticket) {
    const QByteArray data = barcode.data.expand(ticket).toLatin1();
    QString error;
    const std::vector<bool> modules = barcodeModules(barcode.symbology, data, error);
    // Refused data leaves the place empty, caption included, and the other elements are still
    // painted.
    if (modules.empty()) {
        return;
    }
    constexpr int kCaptionPixels = 11;
    // The caption takes the lowest 11 pixels of the height, one as a gap and 10 for the text. A
    // height of 50 leaves bars of 39 and text in rows 40 to 49.
    const int bars = barcode.caption ? barcode.height - kCaptionPixels : barcode.height;
    const QRect& box = barcode.box;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Moves the origin to the corner from which the turned code runs back into its box. At 90
    // degrees clockwise x points down and y points left, so it starts at the top right. The + 1 is
    // there because right() and bottom() name the last pixel inside.
    switch (barcode.rotation) {
    case 90:
        painter.translate(box.right() + 1, box.top());
        break;
    case 180:
        painter.translate(box.right() + 1, box.bottom() + 1);
        break;
    case 270:
        painter.translate(box.left(), box.bottom() + 1);
        break;
    default:
        painter.translate(box.topLeft());
        break;
    }
    painter.rotate(barcode.rotation);
    const QColor colour = QColor::fromRgb(barcode.color);
    for (size_t start = 0; start < modules.size();) {
        size_t end = start;
        // Neighbouring modules of one kind are joined into a single rectangle. Modules 1, 1, 0, 1
        // at 2 pixels each give bars at 0, 4 wide, and at 6, 2 wide. The run holds at least its
        // first module, so the loop moves on.
        while (end < modules.size() && modules[end] == modules[start]) {
            ++end;
        }
        if (modules[start]) {
            painter.fillRect(
                QRect(int(start) * barcode.module, 0, int(end - start) * barcode.module, bars),
                colour);
        }
        start = end;
    }
    if (barcode.caption) {
        // The caption is centred under the bars as drawn, not in the box, and turns with them.
        const int length = int(modules.size()) * barcode.module;
        painter.setFont(ticketFont(TicketFont::Gothic, kCaptionPixels - 1, false));
        painter.setPen(colour);
        painter.drawText(QRect(0, bars + 1, length, kCaptionPixels - 1),
                         Qt::AlignHCenter | Qt::AlignVCenter, QString::fromLatin1(data));
    }
    painter.restore();
}

} // namespace

// A font missing from kTicketFonts leaves the family empty, and Qt then picks one.
QFont ticketFont(TicketFont font, qreal pixels, bool bold) {
    QString family;
    for (const TicketFontName& entry : kTicketFonts) {
        if (entry.font == font) {
            family = QString::fromUtf16(entry.family);
        }
    }
    QFont result(family);
    // Qt takes only sizes above zero, so a tiny box still gets a font of 1 pixel.
    result.setPixelSize(std::max(1, qRound(pixels)));
    result.setBold(bold);
    return result;
}

void paintTicket(QPainter& painter, const TicketPlugin& plugin, const PrintedTicket& ticket) {
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRect area(QPoint(0, 0), plugin.size);
    // A clip the caller has set is narrowed, not replaced, so the ticket stays inside it.
    painter.setClipRect(area, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    painter.fillRect(area, QColor::fromRgb(plugin.background));
    // Depends on the ticket and not on the element, so it is settled once; a plug-in without bar
    // code rules prints none.
    const bool withBarcodes = plugin.barcodes && encodes(*plugin.barcodes, ticket);
    // Elements are painted in list order, so a later one covers those before it. Each helper
    // leaves the painter's state as it found it, so no pen, clip or rotation carries over to the
    // next element.
    for (const TicketElement& element : plugin.elements) {
        if (const auto* text = std::get_if<TicketText>(&element)) {
            drawText(painter, *text, ticket);
        } else if (const auto* number = std::get_if<TicketNumber>(&element)) {
            drawNumber(painter, *number, ticket);
        } else if (const auto* line = std::get_if<TicketLine>(&element)) {
            drawLine(painter, *line);
        } else if (const auto* box = std::get_if<TicketBox>(&element)) {
            drawBox(painter, *box);
        } else if (const auto* image = std::get_if<TicketImage>(&element)) {
            drawImage(painter, *image);
        } else if (const auto* barcode = std::get_if<TicketBarcode>(&element)) {
            if (withBarcodes) {
                drawBarcode(painter, *barcode, ticket);
            }
        }
    }
    painter.restore();
}

} // namespace fareboard
