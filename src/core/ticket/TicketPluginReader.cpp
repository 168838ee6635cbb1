// The ticket plug-in's schema: its fields read, checked and bounded over JsonFields.
#include "core/ticket/TicketPluginReader.h"

#include "core/platform/AppError.h"
#include "core/platform/ReadOnlyFile.h"
#include "core/ticket/JsonFields.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace fareboard {

namespace {

namespace limits = TicketPluginLimits;

// Compared with the "format" field before the other fields are looked at, so JSON of another kind
// is reported as NotPlugin and not for whichever of its fields is unknown.
const QString kFormatName = QStringLiteral("fareboard-ticket");

// What stops the reading: the first fault found, where it is.
struct Rejection {
    PluginFault fault;
    QString detail;
};

// As this never returns, callers go on after a failed check without an else, and readElement can
// end in a call to it with no return value. The exception is caught in parseTicketPlugin, so code
// that can reject must run beneath that function's try block.
[[noreturn]] void reject(PluginFault fault, QString detail) {
    throw Rejection{fault, std::move(detail)};
}

// Start means left here and top in the next table, so one enum serves both axes. Each table holds
// only its own axis's words: "top" is no value for "align".
constexpr std::array<Named<TicketAlign>, 3> kHorizontal{{{u"left", TicketAlign::Start},
                                                         {u"center", TicketAlign::Center},
                                                         {u"right", TicketAlign::End}}};
constexpr std::array<Named<TicketAlign>, 3> kVertical{{{u"top", TicketAlign::Start},
                                                       {u"middle", TicketAlign::Center},
                                                       {u"bottom", TicketAlign::End}}};
constexpr std::array<Named<TicketShape>, 2> kShapes{
    {{u"rectangle", TicketShape::Rectangle}, {u"ellipse", TicketShape::Ellipse}}};
// "nw7" and "codabar" are two names for the same symbology, so either spelling gives the same
// bars.
constexpr std::array<Named<TicketSymbology>, 4> kSymbologies{
    {{u"nw7", TicketSymbology::Codabar},
     {u"codabar", TicketSymbology::Codabar},
     {u"itf", TicketSymbology::Itf},
     {u"code128", TicketSymbology::Code128}}};
constexpr std::array<Named<BarcodeScheme>, 2> kSchemes{
    {{u"serial", BarcodeScheme::Serial}, {u"routeDirection", BarcodeScheme::RouteDirection}}};

// Takes the names from kTicketFonts, so the spelling of a face is kept in one place. The loop runs
// over that table's size while the result has a fixed size of 4: a face added there needs the
// return type and the local array enlarged too.
std::array<Named<TicketFont>, 4> fontNames() {
    std::array<Named<TicketFont>, 4> names{};
    for (size_t i = 0; i < kTicketFonts.size(); ++i) {
        names[i] = {kTicketFonts[i].name, kTicketFonts[i].font};
    }
    return names;
}

// What the reading of the elements needs besides the element itself.
struct Context {
    QSize ticket;
    QString folder;
    // This and the next member refer into the plug-in that readPlugin is still building. Operators
    // and bar-code rules must therefore be complete before the first element is read, and the
    // plug-in must outlive the context.
    const QStringList& operators;
    const std::optional<TicketBarcodeRules>& barcodes;
    // Counts over the whole ticket, not per element, which is why readElement and readImage take
    // the context by non-const reference.
    int images = 0;
};

QRect boxOf(const JsonFields& fields, const Context& context) {
    const int x = fields.integer("x", 0, limits::kSide);
    const int y = fields.integer("y", 0, limits::kSide);
    const int w = fields.integer("w", 1, limits::kSide);
    const int h = fields.integer("h", 1, limits::kSide);
    const QRect box(x, y, w, h);
    // The far edge may touch the ticket's edge: on a ticket 400 wide, x 300 with w 100 passes and
    // w 101 is rejected. Each number was bounded by kSide beforehand, which keeps the sums small.
    if (x + w > context.ticket.width() || y + h > context.ticket.height()) {
        reject(PluginFault::OutsideTicket, QStringLiteral("%1 (%2, %3, %4 × %5)")
                                               .arg(fields.where(QStringLiteral("x")))
                                               .arg(x)
                                               .arg(y)
                                               .arg(w)
                                               .arg(h));
    }
    return box;
}

TicketTemplate templateOf(const JsonFields& fields, const char* key, const QString& text) {
    QString error;
    std::optional<TicketTemplate> result = TicketTemplate::parse(text, error);
    // Turns a failed parse into a rejection that names the field, followed by the parser's own
    // message, so callers get a usable template whenever this returns.
    if (!result) {
        reject(PluginFault::BadTemplate,
               fields.where(QLatin1String(key)) + QStringLiteral(": ") + error);
    }
    return std::move(*result);
}

TicketText readText(const JsonFields& fields, const Context& context) {
    TicketText text;
    text.box = boxOf(fields, context);
    text.text = templateOf(fields, "text", fields.line("text", limits::kTextChars));
    if (text.text.uses(TicketField::Direction)) {
        reject(PluginFault::BadTemplate, fields.where(QStringLiteral("text")) +
                                             QStringLiteral(": {direction} is for bar codes"));
    }
    // Without names operatorAt returns an empty text, so {operator} would print nothing. The
    // missing list is reported while reading instead.
    if (text.text.uses(TicketField::Operator) && context.operators.isEmpty()) {
        reject(PluginFault::MissingField, QStringLiteral("operators (needed by {operator} in %1)")
                                              .arg(fields.where(QStringLiteral("text"))));
    }
    text.font = fields.choice("font", fontNames(), TicketFont::Gothic);
    // The default 0 lies below the range that starts at 4. It marks a size that was left out,
    // which TicketText takes as "as large as the box allows".
    text.size = fields.integer("size", 4, limits::kGlyphPixels, 0);
    text.bold = fields.flag("bold", false);
    // Must be read before the two alignments, because it picks their defaults: horizontal text
    // starts at the left and sits in the middle of the height, vertical text starts at the top and
    // is centred across the width.
    text.vertical = fields.flag("vertical", false);
    text.halign = fields.choice("align", kHorizontal,
                                text.vertical ? TicketAlign::Center : TicketAlign::Start);
    text.valign = fields.choice("valign", kVertical,
                                text.vertical ? TicketAlign::Start : TicketAlign::Center);
    text.color = fields.colour("color", text.color);
    return text;
}

TicketNumber readNumber(const JsonFields& fields, const Context& context) {
    TicketNumber number;
    number.box = boxOf(fields, context);
    // Five digits are enough for any int16_t, the type readBarcode converts a ticket number to:
    // the largest is 32767.
    number.pad = fields.integer("pad", 0, 5, 0);
    number.font = fields.choice("font", fontNames(), TicketFont::Gothic);
    number.bold = fields.flag("bold", false);
    number.align = fields.choice("align", kHorizontal, TicketAlign::Center);
    number.color = fields.colour("color", number.color);
    return number;
}

TicketLine readLine(const JsonFields& fields, const Context& context) {
    TicketLine line;
    // End points may lie on the ticket's width or height itself, so x 400 is accepted on a ticket
    // 400 wide. The bounds apply to the end points; the stroke's width does not enter into them.
    line.line = QLine(fields.integer("x1", 0, context.ticket.width()),
                      fields.integer("y1", 0, context.ticket.height()),
                      fields.integer("x2", 0, context.ticket.width()),
                      fields.integer("y2", 0, context.ticket.height()));
    line.width = fields.integer("width", 1, limits::kStrokePixels, 1);
    line.dash = fields.flag("dash", false);
    line.color = fields.colour("color", line.color);
    return line;
}

TicketBox readBox(const JsonFields& fields, const Context& context, bool filled) {
    TicketBox box;
    box.box = boxOf(fields, context);
    box.filled = filled;
    box.shape = fields.choice("shape", kShapes, TicketShape::Rectangle);
    box.radius = fields.integer("radius", 0, limits::kSide / 2, 0);
    // An area has no outline, so for "fill" these two keep their defaults. The field list that
    // readElement passes for "fill" leaves them out as well; the two places must agree.
    if (!filled) {
        box.width = fields.integer("width", 1, limits::kStrokePixels, 1);
        box.dash = fields.flag("dash", false);
    }
    box.color = fields.colour("color", box.color);
    return box;
}

// A path of the plug-in's own folder: relative, with no step up, and inside the folder once
// links are followed.
QString pathInFolder(const JsonFields& fields, const QString& folder, const QString& name) {
    const QString where = fields.where(QStringLiteral("file"));
    // Empty steps show up as empty strings: "a//b", "/a" and "a/" each give one, and the test
    // below refuses them along with "." and "..".
    const QStringList steps = name.split(u'/');
    // A backslash is refused anywhere in the name because Windows takes it as a separator:
    // "..\x.png" would be a single step for the split above and still lead upwards.
    const bool plain =
        !name.isEmpty() && !name.contains(u'\\') && !QDir::isAbsolutePath(name) &&
        std::none_of(steps.begin(), steps.end(), [](const QString& step) {
            return step.isEmpty() || step == QStringLiteral(".") || step == QStringLiteral("..");
        });
    // With an empty folder, the path joined below would begin with "/" and be looked up from the
    // root of the file system.
    if (!plain || folder.isEmpty()) {
        reject(PluginFault::OutsideFolder, QStringLiteral("%1 \"%2\"").arg(where, name));
    }
    // canonicalFilePath follows links and removes redundant steps, but returns an empty string for
    // something that does not exist. Hence the test for empty results comes before the comparison
    // of the two paths.
    const QString root = QFileInfo(folder).canonicalFilePath();
    QString target = QFileInfo(folder + u'/' + name).canonicalFilePath();
    if (root.isEmpty() || target.isEmpty()) {
        reject(PluginFault::BadImage, QStringLiteral("%1 \"%2\" does not exist").arg(where, name));
    }
    // The added slash makes the comparison stop at a whole folder name: with root "/p/a", the
    // target "/p/ab/x.png" starts with "/p/a" but not with "/p/a/".
    if (!target.startsWith(root + u'/')) {
        reject(PluginFault::OutsideFolder,
               QStringLiteral("%1 \"%2\" leads to %3").arg(where, name, target));
    }
    return target;
}

// The documented picture formats, told by their first bytes: the name of the file is no guide,
// and every other format Qt reads (an ICO, say, whose header gives a size its picture does not
// have) is refused before its reader runs.
struct PictureSignature {
    // Qt's name for the format, handed to QImageReader as it is.
    const char* format;
    std::string_view start;
};
// The array's length follows from its entries, so a further signature is just one more line. GIF
// has two because its versions start differently; both lead to the same reader.
constexpr std::array kPictureSignatures{
    PictureSignature{"png", std::string_view("\x89PNG\r\n\x1a\n", 8)},
    PictureSignature{"bmp", "BM"},
    PictureSignature{"gif", "GIF87a"},
    PictureSignature{"gif", "GIF89a"},
    PictureSignature{"jpeg", "\xFF\xD8\xFF"},
};

// The result points to a string literal and so stays valid after the bytes are gone. Null means
// that no signature matches, which includes empty input.
const char* pictureFormat(const QByteArray& bytes) {
    for (const PictureSignature& signature : kPictureSignatures) {
        if (bytes.startsWith(
                QByteArrayView(signature.start.data(), qsizetype(signature.start.size())))) {
            return signature.format;
        }
    }
    return nullptr;
}

bool withinSide(const QSize& size) {
    // isEmpty holds when a side is zero or negative. QImageReader gives an invalid size of -1 × -1
    // when it can't tell the size, so a header it can't make sense of is refused here too.
    return !size.isEmpty() && size.width() <= limits::kSide && size.height() <= limits::kSide;
}

// The picture `name` of the plug-in's folder.
QImage loadImage(const JsonFields& fields, const Context& context, const QString& name) {
    const QString path = pathInFolder(fields, context.folder, name);
    const QString where =
        QStringLiteral("%1 \"%2\"").arg(fields.where(QStringLiteral("file")), name);
    QByteArray bytes;
    try {
        ReadOnlyFile file(path);
        // One byte more than the limit is asked for: a file of exactly the limit passes, and a
        // longer one is recognised by the extra byte without being read whole.
        bytes = file.read(limits::kFileBytes + 1);
    } catch (const AppError& error) {
        reject(PluginFault::BadImage, where + QStringLiteral(": ") + error.description());
    }
    if (bytes.size() > limits::kFileBytes) {
        reject(PluginFault::BadImage, where + QStringLiteral(" is larger than 1 MiB"));
    }
    const char* format = pictureFormat(bytes);
    if (!format) {
        reject(PluginFault::BadImage,
               where + QStringLiteral(" is no PNG, BMP, GIF or JPEG picture"));
    }
    // The buffer works on `bytes` without a copy and the reader works on the buffer, so both must
    // live, and `bytes` stay unchanged, until read() is done.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // With detection left on, Qt may turn to another format's reader when the named one does not
    // take the data, and the choice made from the first bytes would no longer hold.
    reader.setAutoDetectImageFormat(false);
    // The size from the header of the one format the reader takes decides before any pixel is
    // decoded; the decoded picture is held to the same bound.
    if (!withinSide(reader.size())) {
        reject(PluginFault::BadImage,
               where + QStringLiteral(" is no picture of at most 2000 × 2000"));
    }
    QImage image = reader.read();
    // A sound header does not mean sound pixels: decoding can still fail. This comes before the
    // size check because a null image is empty and would otherwise be reported as too large,
    // without the reader's message.
    if (image.isNull()) {
        reject(PluginFault::BadImage, where + QStringLiteral(": ") + reader.errorString());
    }
    if (!withinSide(image.size())) {
        reject(PluginFault::BadImage,
               where + QStringLiteral(" is decoded larger than 2000 × 2000"));
    }
    return image;
}

TicketImage readImage(const JsonFields& fields, Context& context) {
    // Counted before anything is read, so the first picture over the limit is refused without
    // opening its file. Elements are counted, not files: the same file used twice counts twice.
    if (++context.images > limits::kImages) {
        reject(PluginFault::OutOfRange,
               fields.where(QStringLiteral("file")) +
                   QStringLiteral(": more than %1 pictures").arg(limits::kImages));
    }
    TicketImage image;
    // The box is checked before the picture is loaded, so a misplaced element costs no file access
    // or decoding.
    image.box = boxOf(fields, context);
    const QString name = fields.text("file", limits::kFileNameChars);
    image.image = loadImage(fields, context, name);
    return image;
}

// A minus sign would count as a digit, but the values passed in are never negative: stopTo is at
// least stopFrom, which starts at 0, and routeMax is at least 1.
int digitsOf(int32_t value) {
    return int(QString::number(value).size());
}

// A bar code's data must follow the scheme, and its length must not depend on the values, so
// that it fits where the plug-in puts it for every route and ticket number it encodes.
void checkScheme(const JsonFields& fields, const TicketTemplate& data,
                 const TicketBarcodeRules& rules) {
    const QString where = fields.where(QStringLiteral("data"));
    // Refused fields are listed one by one, so a new TicketField is let through into bar codes
    // until it is added here.
    for (const TicketField field :
         {TicketField::Stop, TicketField::Date, TicketField::Time, TicketField::Year,
          TicketField::Month, TicketField::Day, TicketField::Hour, TicketField::Minute,
          TicketField::Second, TicketField::Row, TicketField::Operator}) {
        if (data.uses(field)) {
            reject(PluginFault::BadTemplate,
                   where +
                       QStringLiteral(": a bar code encodes {ticket}, {route} and {direction}"));
        }
    }
    const bool serial = rules.scheme == BarcodeScheme::Serial;
    // A serial code needs {ticket} and may hold neither {route} nor {direction}. The other scheme,
    // tested next, needs both of those and leaves {ticket} optional.
    if (serial && (!data.uses(TicketField::Ticket) || data.uses(TicketField::Route) ||
                   data.uses(TicketField::Direction))) {
        reject(PluginFault::Inconsistent,
               where + QStringLiteral(": a serial bar code encodes {ticket} and no route"));
    }
    if (!serial && (!data.uses(TicketField::Route) || !data.uses(TicketField::Direction))) {
        reject(PluginFault::Inconsistent,
               where + QStringLiteral(": this scheme's bar code encodes {route} and {direction}"));
    }
    // Looks at every pad the template reports for the field. With stopTo 120, {ticket} padded to 2
    // is refused: ticket 99 would give two characters and ticket 100 three. A field without pads
    // in the template passes, since all_of is true for an empty list.
    const auto padsCover = [&](TicketField field, int32_t max) {
        const std::vector<int> pads = data.pads(field);
        return std::all_of(pads.begin(), pads.end(), [&](int pad) { return pad >= digitsOf(max); });
    };
    if (!padsCover(TicketField::Ticket, rules.stopTo) ||
        !padsCover(TicketField::Route, rules.routeMax)) {
        reject(PluginFault::Inconsistent,
               where + QStringLiteral(": pad {ticket} and {route} to the digits of stopTo and "
                                      "routeMax, so every bar code has the same length"));
    }
}

TicketBarcode readBarcode(const JsonFields& fields, const Context& context) {
    // readPlugin reads the rules before any element, wherever "barcodes" stands in the JSON, so
    // nothing here means that the plug-in has none.
    if (!context.barcodes) {
        reject(PluginFault::MissingField,
               QStringLiteral("barcodes (needed by %1)").arg(fields.where(QStringLiteral("kind"))));
    }
    const TicketBarcodeRules& rules = *context.barcodes;
    TicketBarcode barcode;
    barcode.symbology = fields.choice("symbology", kSymbologies);
    barcode.data = templateOf(fields, "data", fields.line("data", limits::kTextChars));
    checkScheme(fields, barcode.data, rules);
    barcode.module = fields.integer("module", 1, limits::kModulePixels, 1);
    barcode.height = fields.integer("height", 4, limits::kSide);
    barcode.caption = fields.flag("caption", false);
    if (barcode.caption && barcode.height < 20) {
        reject(PluginFault::OutOfRange,
               fields.where(QStringLiteral("height")) + QStringLiteral(": a caption needs 20"));
    }
    barcode.rotation = fields.integer("rotate", 0, 270, 0);
    // The range already ends at 270, so the remainder test leaves just 0, 90, 180 and 270.
    if (barcode.rotation % 90 != 0) {
        reject(PluginFault::UnknownValue, fields.where(QStringLiteral("rotate")) +
                                              QStringLiteral(" is not 0, 90, 180 or 270"));
    }
    barcode.color = fields.colour("color", barcode.color);

    // Every value the bar code can carry encodes; all of them to the same length.
    QStringList flags;
    for (const TicketDirection& direction : rules.directions) {
        flags.append(direction.flag);
    }
    // A serial scheme has no directions. One empty flag makes the loop below run once, so its data
    // is still test-encoded and measured.
    if (flags.isEmpty()) {
        flags.append(QString());
    }
    size_t modules = 0;
    for (const QString& flag : flags) {
        PrintedTicket ticket;
        // The largest numbers are enough for the trial, because checkScheme has made sure that the
        // pads cover their digits: smaller ones expand to as many characters. The flags are tried
        // one by one, since a flag may hold a character that the symbology can't encode, such as a
        // letter in ITF.
        ticket.values.ticketNo = int16_t(rules.stopTo);
        ticket.values.routeNo = rules.routeMax;
        ticket.direction = flag;
        QString error;
        const std::vector<bool> pattern =
            barcodeModules(barcode.symbology, barcode.data.expand(ticket).toLatin1(), error);
        // An empty pattern is how barcodeModules reports failure; the reason is then in `error`.
        if (pattern.empty()) {
            reject(PluginFault::BadBarcode,
                   fields.where(QStringLiteral("data")) + QStringLiteral(": ") + error);
        }
        // The widest pattern counts, so the box has room for the bar code whichever of the flags
        // it carries.
        modules = std::max(modules, pattern.size());
    }
    // Multiplied in 64 bits, so a long pattern with wide modules can't overflow before it is
    // compared with the ticket.
    const qint64 length = qint64(modules) * barcode.module;
    // boxOf can't be used, because a bar code states no "w" or "h": its size follows from the
    // encoded data, the module width and the height.
    const int x = fields.integer("x", 0, limits::kSide);
    const int y = fields.integer("y", 0, limits::kSide);
    // A quarter turn swaps the sides, a half turn keeps them. For example, 200 modules of 2 pixels
    // with height 60 take 400 × 60 at 0 or 180 degrees and 60 × 400 at 90 or 270.
    const bool across = barcode.rotation == 90 || barcode.rotation == 270;
    const qint64 w = across ? barcode.height : length;
    const qint64 h = across ? length : barcode.height;
    if (x + w > context.ticket.width() || y + h > context.ticket.height()) {
        reject(PluginFault::OutsideTicket, QStringLiteral("%1: the bar code is %2 × %3 at (%4, %5)")
                                               .arg(fields.where(QStringLiteral("x")))
                                               .arg(w)
                                               .arg(h)
                                               .arg(x)
                                               .arg(y));
    }
    // Narrowing to int loses nothing: the check above has kept both sides within the ticket.
    barcode.box = QRect(x, y, int(w), int(h));
    return barcode;
}

// The value is opened twice. The first pass accepts the fields of all kinds and serves only to
// learn "kind"; the branch for that kind then opens it again with its own shorter list, so that
// "radius" on a text, say, is not accepted. A new field must go into both the long list and that
// of its kind, and a new kind needs a branch as well as a place in the message at the end.
TicketElement readElement(const QJsonValue& value, const QString& path, Context& context) {
    const JsonFields kind(value, path,
                          {"kind",  "x",      "y",      "w",        "h",      "x1",
                           "y1",    "x2",     "y2",     "text",     "font",   "size",
                           "bold",  "align",  "valign", "vertical", "color",  "pad",
                           "width", "dash",   "shape",  "radius",   "file",   "symbology",
                           "data",  "module", "height", "rotate",   "caption"});
    const QString name = kind.text("kind", 20);
    if (name == QStringLiteral("text")) {
        return readText(JsonFields(value, path,
                                   {"kind", "x", "y", "w", "h", "text", "font", "size", "bold",
                                    "align", "valign", "vertical", "color"}),
                        context);
    }
    if (name == QStringLiteral("number")) {
        return readNumber(
            JsonFields(value, path,
                       {"kind", "x", "y", "w", "h", "pad", "font", "bold", "align", "color"}),
            context);
    }
    if (name == QStringLiteral("line")) {
        return readLine(
            JsonFields(value, path, {"kind", "x1", "y1", "x2", "y2", "width", "dash", "color"}),
            context);
    }
    if (name == QStringLiteral("box")) {
        return readBox(
            JsonFields(value, path,
                       {"kind", "x", "y", "w", "h", "shape", "radius", "width", "dash", "color"}),
            context, false);
    }
    if (name == QStringLiteral("fill")) {
        // The same reader as for "box", but without "width" and "dash" in the list, as a filled
        // area has no outline.
        return readBox(
            JsonFields(value, path, {"kind", "x", "y", "w", "h", "shape", "radius", "color"}),
            context, true);
    }
    if (name == QStringLiteral("image")) {
        return readImage(JsonFields(value, path, {"kind", "x", "y", "w", "h", "file"}), context);
    }
    if (name == QStringLiteral("barcode")) {
        return readBarcode(JsonFields(value, path,
                                      {"kind", "x", "y", "symbology", "data", "module", "height",
                                       "rotate", "caption", "color"}),
                           context);
    }
    reject(PluginFault::UnknownValue,
           QStringLiteral("%1 is \"%2\", not text, number, line, box, fill, image or barcode")
               .arg(kind.where(QStringLiteral("kind")), name));
}

TicketBarcodeRules readBarcodeRules(const QJsonValue& value) {
    const JsonFields fields(value, QStringLiteral("barcodes"),
                            {"scheme", "routeMax", "stopFrom", "stopTo", "directions"});
    TicketBarcodeRules rules;
    rules.scheme = fields.choice("scheme", kSchemes);
    rules.routeMax = fields.integer("routeMax", 1, limits::kRouteMax);
    rules.stopFrom = fields.integer("stopFrom", 0, limits::kTicketMax);
    // The lower bound is the stopFrom just read, so the range is never reversed and holds at least
    // one ticket number. stopFrom must stay ahead of it.
    rules.stopTo = fields.integer("stopTo", rules.stopFrom, limits::kTicketMax);
    const bool serial = rules.scheme == BarcodeScheme::Serial;
    if (serial) {
        // Stray directions are refused and not ignored. After this a serial scheme returns with an
        // empty list, which readBarcode relies on when it gathers the flags.
        if (fields.has("directions")) {
            reject(PluginFault::Inconsistent,
                   QStringLiteral("barcodes.directions: a serial scheme has no direction"));
        }
        return rules;
    }
    const QJsonArray directions = fields.array("directions", limits::kDirections);
    if (directions.isEmpty()) {
        reject(PluginFault::OutOfRange, QStringLiteral("barcodes.directions is empty"));
    }
    for (qsizetype i = 0; i < directions.size(); ++i) {
        const JsonFields entry(directions[i], QStringLiteral("barcodes.directions[%1]").arg(i),
                               {"from", "to", "flag"});
        TicketDirection direction;
        // Each range runs forwards and stays within 1 to routeMax. Ranges are not compared with
        // each other: in an overlap directionOf takes the one listed first, and a route in a gap
        // gets no flag.
        direction.from = entry.integer("from", 1, rules.routeMax);
        direction.to = entry.integer("to", direction.from, rules.routeMax);
        direction.flag = entry.line("flag", limits::kFlagChars);
        // Comparing with the first flag is enough to make all lengths equal: after "A", the flag
        // "BC" is refused. checkScheme counts on this, as it looks only at the pads of {ticket}
        // and {route} and not at the length of {direction}.
        if (direction.flag.isEmpty() ||
            (!rules.directions.empty() &&
             direction.flag.size() != rules.directions.front().flag.size())) {
            reject(PluginFault::Inconsistent,
                   entry.where(QStringLiteral("flag")) +
                       QStringLiteral(": every flag has the same length, at least one"));
        }
        rules.directions.push_back(direction);
    }
    return rules;
}

// The order of the steps matters. The format decides whether this is a plug-in at all and the
// version whether its fields can be understood. Size, operators and bar-code rules come before the
// elements, whose checks use all three. The first fault ends the reading, so a plug-in is returned
// whole or not at all.
TicketPlugin readPlugin(const QJsonValue& root, const QString& folder) {
    if (!root.isObject()) {
        reject(PluginFault::NotObject, QString());
    }
    const QJsonObject object = root.toObject();
    // A missing "format", or one that is not a text, becomes an empty string here and fails like a
    // wrong one.
    if (object.value(QStringLiteral("format")).toString() != kFormatName) {
        reject(PluginFault::NotPlugin, QStringLiteral("\"format\" is not \"%1\"").arg(kFormatName));
    }
    const JsonFields fields(root, QString(),
                            {"format", "version", "name", "notes", "width", "height", "background",
                             "operators", "barcodes", "elements"});
    // The wide range up to 1 << 30 lets an unsupported version through to this comparison, so the
    // user is told its number and not merely that a field is out of range.
    if (fields.integer("version", 0, 1 << 30) != TicketPlugin::kFormatVersion) {
        reject(PluginFault::Version, QStringLiteral("version %1 (this program reads %2)")
                                         .arg(fields.integer("version", 0, 1 << 30))
                                         .arg(TicketPlugin::kFormatVersion));
    }
    TicketPlugin plugin;
    // The name is optional, but a default is not passed to line(), so its presence is asked first.
    plugin.name = fields.has("name") ? fields.line("name", limits::kNameChars) : QString();
    plugin.notes = fields.text("notes", limits::kNotesChars, QString());
    plugin.size = QSize(fields.integer("width", 1, limits::kSide),
                        fields.integer("height", 1, limits::kSide));
    plugin.background = fields.colour("background", plugin.background);
    if (fields.has("operators")) {
        const QJsonArray names = fields.array("operators", limits::kOperators);
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QString where = QStringLiteral("operators[%1]").arg(i);
            // Items of an array have no field name, so type and length are checked here by hand,
            // with the index in the message.
            if (!names[i].isString()) {
                reject(PluginFault::WrongType, where + QStringLiteral(" is not a text"));
            }
            const QString name = names[i].toString();
            // Codes below 0x20 are control characters, so tabs and line breaks are refused and the
            // name stays on one line.
            if (name.isEmpty() || name.size() > limits::kOperatorChars ||
                std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x20; })) {
                reject(PluginFault::OutOfRange,
                       where + QStringLiteral(" is not a name of 1 … %1 characters on one line")
                                   .arg(limits::kOperatorChars));
            }
            // The order is kept because a name's position is what operatorAt looks up.
            plugin.operators.append(name);
        }
    }
    if (fields.has("barcodes")) {
        plugin.barcodes = readBarcodeRules(fields.required("barcodes"));
    }
    const QJsonArray elements = fields.array("elements", limits::kElements);
    Context context{plugin.size, folder, plugin.operators, plugin.barcodes};
    plugin.elements.reserve(size_t(elements.size()));
    for (qsizetype i = 0; i < elements.size(); ++i) {
        // Elements are stored in the order of the JSON array, which is also the order in which
        // they are drawn: later ones lie on top.
        plugin.elements.push_back(
            readElement(elements[i], QStringLiteral("elements[%1]").arg(i), context));
    }
    return plugin;
}

// A field the JSON reader refused, as the plug-in's fault.
PluginFault faultOf(JsonFieldFault fault) {
    // There is no default label, so a compiler can warn when a new JsonFieldFault is not handled.
    // UnknownValue leaves the switch and shares the final return, which also gives the function a
    // result on every path.
    switch (fault) {
    case JsonFieldFault::WrongType:
        return PluginFault::WrongType;
    case JsonFieldFault::MissingField:
        return PluginFault::MissingField;
    case JsonFieldFault::OutOfRange:
        return PluginFault::OutOfRange;
    case JsonFieldFault::UnknownField:
        return PluginFault::UnknownField;
    case JsonFieldFault::UnknownValue:
        break;
    }
    return PluginFault::UnknownValue;
}

// Builds the failed result: the fault for the program, and for the user its headline, with ": "
// and the detail added only when there is a detail.
TicketPluginRead rejected(PluginFault fault, const QString& detail) {
    TicketPluginRead result;
    result.fault = fault;
    result.reason = pluginFaultHeadline(fault);
    if (!detail.isEmpty()) {
        result.reason += QStringLiteral(": ") + detail;
    }
    return result;
}

} // namespace

QString pluginFaultHeadline(PluginFault fault) {
    for (const PluginFaultText& entry : kPluginFaults) {
        if (entry.fault == fault) {
            return QString::fromUtf16(entry.headline);
        }
    }
    // Reached when kPluginFaults has no entry for the fault, so a new PluginFault needs a headline
    // there to be explained to the user.
    return {};
}

// The folder is used only to find pictures: with an empty one, a plug-in without images still
// reads, while an image element is rejected. Faults in the content come back in the result and not
// as a Rejection or JsonFieldError.
TicketPluginRead parseTicketPlugin(const QByteArray& bytes, const QString& folder) {
    // Also catches the oversized files of readTicketPlugin, which hands over up to one byte more
    // than the limit. Nothing is parsed before this check.
    if (bytes.size() > limits::kFileBytes) {
        return rejected(PluginFault::TooLarge, QString());
    }
    // A byte-order mark, as some editors write at the start of UTF-8, is not part of the JSON.
    const QByteArray json = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        return rejected(PluginFault::NotJson,
                        QStringLiteral("%1 at byte %2").arg(error.errorString()).arg(error.offset));
    }
    try {
        // An array at the top is valid JSON too. It is passed on as it is, so that readPlugin can
        // report it as NotObject.
        const QJsonValue root =
            document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
        TicketPluginRead result;
        result.plugin = readPlugin(root, folder);
        return result;
    } catch (const Rejection& rejection) {
        return rejected(rejection.fault, rejection.detail);
    } catch (const JsonFieldError& refused) {
        return rejected(faultOf(refused.fault), refused.detail);
    }
}

TicketPluginRead readTicketPlugin(const QString& path) {
    if (path.isEmpty()) {
        // Answered before the file is opened, so the user reads a plain reason and not a system
        // error about an empty path.
        return rejected(PluginFault::Unreadable, QStringLiteral("no file named"));
    }
    QByteArray bytes;
    try {
        ReadOnlyFile file(path);
        // The extra byte lets parseTicketPlugin see that the file is too large, while no more than
        // that is read of a huge one.
        bytes = file.read(limits::kFileBytes + 1);
    } catch (const AppError& error) {
        return rejected(PluginFault::Unreadable, error.description());
    }
    // Pictures are looked up next to the plug-in file. absolutePath gives its folder without the
    // file name, and never an empty one for a bare name such as "a.json".
    return parseTicketPlugin(bytes, QFileInfo(path).absolutePath());
}

} // namespace fareboard
