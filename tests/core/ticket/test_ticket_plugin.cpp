// Reading ticket plug-ins: the samples, and a table of files that are not plug-ins, each refused
// with its reason and nothing drawn.
#include "core/ticket/TicketPluginReader.h"
#include "core/ticket/mdlSeiriken.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QTest>

#include <array>

namespace fareboard::test {

namespace {

// A plug-in of 100 × 50 with these elements and further top-level fields.
QByteArray plugin(const QString& elements, const QString& more = QString()) {
    // The two-argument arg() fills %1 and %2 in one pass, so a percent sign inside the elements is
    // not taken as a marker. The extra fields bring no comma of their own; one is put before them
    // only when there are some. Rows below edit the result by text search, such as "\"width\":
    // 100,", so the spelling and spacing here must stay in step with them.
    return QStringLiteral(R"({"format": "fareboard-ticket", "version": 1, "width": 100,
        "height": 50%1, "elements": [%2]})")
        .arg(more.isEmpty() ? QString() : QStringLiteral(", ") + more, elements)
        .toUtf8();
}

// Meant for the second parameter of plugin(): top-level fields without braces or a leading comma.
const QString kSerial =
    QStringLiteral(R"("barcodes": {"scheme": "serial", "routeMax": 999, "stopFrom": 1,
        "stopTo": 99})");
// The one direction range runs from 1 to routeMax, so a refusal of a row using this block does not
// come from a route without a direction.
const QString kRouteDirection =
    QStringLiteral(R"("barcodes": {"scheme": "routeDirection", "routeMax": 999, "stopFrom": 1,
        "stopTo": 99, "directions": [{"from": 1, "to": 999, "flag": "1"}]})");

// The data goes into JSON unescaped, so it must hold no quote or backslash.
QString barcode(const QString& symbology, const QString& data, int x = 0) {
    // The first arg() call takes %1 and %2 together; the second then fills the lowest marker left,
    // which is %3, although it stands first in the text.
    return QStringLiteral(R"({"kind": "barcode", "x": %3, "y": 0, "symbology": "%1",
        "data": "%2", "height": 20})")
        .arg(symbology, data)
        .arg(x);
}

// Low byte first, as GIF and ICO store their numbers: 3000 is 0x0BB8 and becomes B8 0B.
QByteArray little16(int value) {
    QByteArray bytes(2, '\0');
    bytes[0] = char(value & 0xFF);
    bytes[1] = char((value >> 8) & 0xFF);
    return bytes;
}

// The low half comes first, then the high half: 70000 is 0x00011170 and becomes 70 11 01 00.
QByteArray little32(int value) {
    return little16(value & 0xFFFF) + little16(value >> 16);
}

// QBuffer writes straight into the byte array, so the array is complete once save() returns,
// without closing the buffer.
QByteArray encoded(const QImage& picture, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

// A GIF of one colour, its screen and its picture of the given sizes (Qt writes no GIF).
QByteArray gif(QSize screen, QSize picture) {
    // The picture data further down is the bytes 44 01, read from the lowest bit up in groups of
    // three: 100 is 4 (clear), 000 is colour 0, and 101 is 5 (end). That is a single pixel
    // whatever size is declared, so the file stays tiny even when its header claims 3000 × 3000.
    QByteArray bytes("GIF89a");
    bytes += little16(screen.width()) + little16(screen.height());
    // The explicit lengths here and below are needed because a plain C string would end at its
    // first zero byte. These nine bytes are the flags, background and aspect, then black and
    // white.
    bytes += QByteArray("\x80\0\0\0\0\0\xFF\xFF\xFF", 9); // two colours
    // The picture has its own size, separate from the screen's, which lets a row make the two
    // disagree.
    bytes += QByteArray("\x2C\0\0\0\0", 5) + little16(picture.width()) + little16(picture.height());
    // No local colours; codes of 3 bits: clear, colour 0, end.
    bytes += QByteArray("\0\x02\x02\x44\x01\0\x3B", 7);
    return bytes;
}

// An icon whose directory says 256 × 256 while the PNG inside is of the given side.
QByteArray iconAround(int side) {
    QImage inner(side, side, QImage::Format_Grayscale8);
    inner.fill(0);
    const QByteArray png = encoded(inner, "PNG");
    // Six bytes of header and one directory entry of sixteen put the PNG at offset 22. In the four
    // zero bytes the first two are width and height, where an icon writes 0 for 256, so the
    // directory says nothing of the real side.
    return little16(0) + little16(1) + little16(1) + QByteArray(4, '\0') + little16(1) +
           little16(32) + little32(int(png.size())) + little32(22) + png;
}

// The field is given with its colon and the kernel states the value in kB: "VmHWM:    5120 kB"
// gives 5120 × 1024 = 5242880.
qint64 statusBytes(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    // Without this file both readings of a measurement are 0, and so is their difference.
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(field.size()).trimmed().split(' ').first().toLongLong() * 1024;
        }
    }
    return 0;
}

// The resident memory now, from which the peak is counted again.
qint64 residentFromNowOn() {
    QFile peak(QStringLiteral("/proc/self/clear_refs"));
    if (peak.open(QIODevice::WriteOnly)) {
        // On Linux, writing 5 here sets the peak (VmHWM) back to the present resident size.
        // Without it the peak would still hold what earlier rows and the building of the test
        // pictures used. QFile may keep the byte in its buffer until it closes on return, which is
        // still before the caller starts reading a plug-in.
        peak.write("5");
    }
    return statusBytes("VmRSS:");
}

// The most resident memory held since.
qint64 peakResident() {
    return statusBytes("VmHWM:");
}

// Lets a table row give the fields as one list, in the order noted above the first row. A list
// with too few values still compiles and leaves the last fields 0; one with too many does not
// compile.
PlgInfo info(const std::array<int32_t, 14>& f) {
    return {f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11], f[12], f[13]};
}

// What a refused file must leave: no information, no notes, no names, an untouched picture.
void checkNothingFrom(const QString& path) {
    // A failing QCOMPARE returns from this helper only, not from the test that called it, so both
    // callers make it their last step.
    PlgInfo plgInfo;
    QCOMPARE(mdlSeiriken::QN4_GetPlgInfo(path, plgInfo), 0);
    QCOMPARE(plgInfo, PlgInfo{});
    // One counter serves both callbacks, so a single call from either of them shows.
    int written = 0;
    QCOMPARE(mdlSeiriken::QN4_SetPlgComment(path, [&](const QString&) { ++written; }), 0);
    QCOMPARE(mdlSeiriken::QN4_SetCorpAddList(path, [&](const QString&) { ++written; }), 0);
    QCOMPARE(written, 0);
    QImage surface(120, 60, QImage::Format_RGB32);
    surface.fill(Qt::green);
    // The copy shares its pixels with the surface until something writes to the surface, which
    // then detaches. The copy therefore keeps the plain green, and a single changed pixel makes
    // the comparison below fail.
    const QImage before = surface;
    QCOMPARE(mdlSeiriken::QN4_DrawSeiriken(path, surface, "停留所", "04-01-2024", "09:05:30", 12, 7,
                                           7, -1),
             0);
    QCOMPARE(surface, before);
}

} // namespace

// Each slot ending in _data fills the table for the slot of the same name without it, which Qt
// Test then runs once per row. The types fetched must match the types of the columns.
class TicketPluginTest : public QObject {
    Q_OBJECT
private slots:
    void samplesReadWithWhatTheyPrint_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<PlgInfo>("expected");
        QTest::addColumn<QStringList>("operators");
        // FormatVersion, PrevWidth, PrevHeight, CanDate, CanTime, CanRouteNo, CanStopName,
        // CanBarcode, BarcodeCount, RouteMax, BarcodeScheme, StopFrom, StopTo, CorpSwitch
        QTest::newRow("plain") << "plain.4SP"
                               << info({1, 200, 110, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})
                               << QStringList();
        QTest::newRow("stop and date")
            << "stop-date.4SP" << info({1, 220, 110, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0})
            << QStringList();
        // BarcodeScheme is 2 here, 1 in the serial row and 0 in the rows without bar codes.
        // CorpSwitch is 3 where three operators are listed and 0 where none are.
        QTest::newRow("bar codes and operators")
            << "barcode.4SP" << info({1, 230, 112, 1, 1, 1, 0, 1, 2, 999, 2, 1, 99, 3})
            << QStringList{"みなと交通", "やまなみバス", "さくら観光バス"};
        QTest::newRow("serial bar code")
            << "serial-code128.4SP" << info({1, 200, 112, 1, 0, 0, 0, 1, 1, 99999, 1, 1, 300, 0})
            << QStringList();
    }
    void samplesReadWithWhatTheyPrint() {
        QFETCH(QString, file);
        QFETCH(PlgInfo, expected);
        QFETCH(QStringList, operators);
        const QString path = sourcePath(QStringLiteral("samples/plugins/") + file);
        // Read directly first, because the QN4 functions only return 1 or 0, while this result
        // carries the reason to print when a sample is refused.
        const TicketPluginRead read = readTicketPlugin(path);
        QVERIFY2(read.plugin, qPrintable(read.reason));
        PlgInfo plgInfo;
        QCOMPARE(mdlSeiriken::QN4_GetPlgInfo(path, plgInfo), 1);
        QCOMPARE(plgInfo, expected);
        QStringList names;
        QCOMPARE(mdlSeiriken::QN4_SetCorpAddList(path, [&](const QString& n) { names << n; }), 1);
        QCOMPARE(names, operators);
        QString notes;
        QCOMPARE(mdlSeiriken::QN4_SetPlgComment(path, [&](const QString& n) { notes = n; }), 1);
        // A line break in the notes shows that text of several lines comes through whole.
        QVERIFY(notes.contains(u'\n'));
        QCOMPARE(notes, read.plugin->notes);
    }

    void badFilesAreRefusedWithTheirReason_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The last column is a piece of text that the reason must contain, mostly the path of the
        // faulty field. An empty one matches any reason, so those rows check only the fault and
        // its headline.
        QTest::addColumn<PluginFault>("fault");
        QTest::addColumn<QString>("where");
        // This element fits the 100 × 50 ticket and is valid by itself. It holds neither "100" nor
        // a square bracket, so the replace() calls below change only the outer fields.
        const QString number = QStringLiteral(R"({"kind": "number", "x": 0, "y": 0, "w": 10,
            "h": 10})");
        // Further fields must begin with a comma, since they follow the text value directly.
        const auto text = [](const QString& template_, const QString& more = QString()) {
            return QStringLiteral(R"({"kind": "text", "x": 0, "y": 0, "w": 100, "h": 20,
                "text": "%1"%2})")
                .arg(template_, more);
        };
        // The object breaks off after the colon, so the JSON parser fails before any field is
        // looked at.
        QTest::newRow("not JSON") << QByteArray("{\"format\": ") << PluginFault::NotJson << "";
        QTest::newRow("empty file") << QByteArray() << PluginFault::NotJson << "";
        QTest::newRow("not UTF-8")
            << QByteArray("{\"format\": \"\xff\"}") << PluginFault::NotJson << "";
        QTest::newRow("a list") << QByteArray("[1, 2]") << PluginFault::NotObject << "";
        QTest::newRow("another JSON file")
            << QByteArray(R"({"name": "x"})") << PluginFault::NotPlugin << "format";
        QTest::newRow("a newer version")
            << plugin(number).replace("\"version\": 1", "\"version\": 2") << PluginFault::Version
            << "version 2";
        // The comma goes with the field, so the rest stays valid JSON and the missing width is the
        // only fault.
        QTest::newRow("no width") << plugin(number).replace("\"width\": 100,", "")
                                  << PluginFault::MissingField << "width";
        QTest::newRow("no elements") << QByteArray(R"({"format": "fareboard-ticket",
            "version": 1, "width": 10, "height": 10})")
                                     << PluginFault::MissingField << "elements";
        QTest::newRow("width as text")
            << plugin(number).replace("100", "\"100\"") << PluginFault::WrongType << "width";
        // A fraction counts as a wrong type, while whole numbers beyond the bounds, as in the next
        // rows, are out of range.
        QTest::newRow("half a pixel")
            << plugin(number).replace("100", "99.5") << PluginFault::WrongType << "width";
        QTest::newRow("negative height")
            << plugin(number).replace("\"height\": 50", "\"height\": -5") << PluginFault::OutOfRange
            << "height";
        QTest::newRow("ticket over 2000")
            << plugin(number).replace("100", "2001") << PluginFault::OutOfRange << "width";
        // Valid JSON, but no int can hold it. It must be refused as out of range rather than be
        // cut down to some acceptable width.
        QTest::newRow("huge width")
            << plugin(number).replace("100", "1e300") << PluginFault::OutOfRange << "width";
        // Without its brackets the list becomes the bare element, an object, so the JSON still
        // parses and only the type is wrong.
        QTest::newRow("elements not a list") << plugin(number).replace("[", "").replace("]", "")
                                             << PluginFault::WrongType << "elements";
        QTest::newRow("element not an object")
            << plugin(QStringLiteral("3")) << PluginFault::WrongType << "elements[0]";
        QTest::newRow("unknown field") << plugin(number, QStringLiteral("\"colour\": \"#FFFFFF\""))
                                       << PluginFault::UnknownField << "colour";
        // Here "pad" is refused on a text element: each kind of element has its own set of known
        // fields.
        QTest::newRow("field of another kind")
            << plugin(text(QStringLiteral("x"), QStringLiteral(", \"pad\": 2")))
            << PluginFault::UnknownField << "elements[0].pad";
        QTest::newRow("unknown element kind") << plugin(QStringLiteral(R"({"kind": "circle"})"))
                                              << PluginFault::UnknownValue << "elements[0].kind";
        QTest::newRow("no kind") << plugin(QStringLiteral(R"({"x": 1})"))
                                 << PluginFault::MissingField << "elements[0].kind";
        QTest::newRow("unknown font")
            << plugin(text(QStringLiteral("x"), QStringLiteral(", \"font\": \"arial\"")))
            << PluginFault::UnknownValue << "elements[0].font";
        QTest::newRow("bad colour")
            << plugin(text(QStringLiteral("x"), QStringLiteral(", \"color\": \"red\"")))
            << PluginFault::UnknownValue << "elements[0].color";
        QTest::newRow("unknown placeholder")
            << plugin(text(QStringLiteral("{fare}"))) << PluginFault::BadTemplate << "{fare}";
        // {stop} is a known placeholder; the fault is the padding, and the reason names the
        // placeholder without it.
        QTest::newRow("padded text field")
            << plugin(text(QStringLiteral("{stop:3}"))) << PluginFault::BadTemplate << "{stop}";
        QTest::newRow("unclosed placeholder")
            << plugin(text(QStringLiteral("{ticket"))) << PluginFault::BadTemplate << "\"{\"";
        // The doubled backslash leaves the JSON escape \t in the file. The tab thus appears only
        // after parsing, and the file is still valid JSON.
        QTest::newRow("control character")
            << plugin(text(QStringLiteral("a\\tb"))) << PluginFault::OutOfRange << "control";
        QTest::newRow("operator without names") << plugin(text(QStringLiteral("{operator}")))
                                                << PluginFault::MissingField << "operators";
        // 90 + 20 = 110 passes the width of 100, although x and w are each within it. The fault
        // therefore belongs to the whole element, while the line in the next row is refused for
        // its single field y2, 51 on a height of 50.
        QTest::newRow("box beyond the ticket")
            << plugin(QStringLiteral(R"({"kind": "box", "x": 90, "y": 0, "w": 20, "h": 10})"))
            << PluginFault::OutsideTicket << "elements[0]";
        QTest::newRow("line beyond the ticket")
            << plugin(QStringLiteral(R"({"kind": "line", "x1": 0, "y1": 0, "x2": 0, "y2": 51})"))
            << PluginFault::OutOfRange << "elements[0].y2";
        // One more than the 300 allowed, each of them valid, so the count alone is at fault.
        QTest::newRow("too many elements") << plugin(QStringList(301, number).join(u','))
                                           << PluginFault::OutOfRange << "more than 300";
        // The data would do for NW-7, with A as start and stop; only the top-level "barcodes"
        // block is left out.
        QTest::newRow("bar code without its scheme")
            << plugin(barcode("nw7", "A{ticket:2}A")) << PluginFault::MissingField << "barcodes";
        QTest::newRow("serial bar code with the route")
            << plugin(barcode("code128", "{route:3}{ticket:2}"), kSerial)
            << PluginFault::Inconsistent << "serial";
        // The same data as the row before under the other scheme: the route is now allowed, but
        // {direction} has to be there too.
        QTest::newRow("route bar code without direction")
            << plugin(barcode("code128", "{route:3}{ticket:2}"), kRouteDirection)
            << PluginFault::Inconsistent << "{direction}";
        // Unpadded, ticket 7 would give T7 and ticket 12 would give T12, so the code's length
        // would change with the number.
        QTest::newRow("ticket number not padded")
            << plugin(barcode("code128", "T{ticket}"), kSerial) << PluginFault::Inconsistent
            << "same length";
        QTest::newRow("bar code of the stop name")
            << plugin(barcode("code128", "{stop}{ticket:2}"), kSerial) << PluginFault::BadTemplate
            << "encodes";
        // Gives its own block instead of kRouteDirection, because that one has the directions this
        // row must lack.
        QTest::newRow("directions missing")
            << plugin(barcode("code128", "{route:3}{direction}"),
                      QStringLiteral(R"("barcodes": {"scheme": "routeDirection", "routeMax": 9,
                          "stopFrom": 1, "stopTo": 9})"))
            << PluginFault::MissingField << "barcodes.directions";
        // ITF encodes digits in pairs, so the three digits of {ticket:3} cannot be encoded.
        QTest::newRow("odd ITF") << plugin(barcode("itf", "{ticket:3}"), kSerial)
                                 << PluginFault::BadBarcode << "even";
        QTest::newRow("NW-7 without start and stop")
            << plugin(barcode("nw7", "{ticket:2}"), kSerial) << PluginFault::BadBarcode
            << "elements[0].data";
        // Eight characters in Code 128 take 11 modules each, as do the start and the check, and
        // the stop takes 13: 10 × 11 + 13 = 123. Even at one pixel a module that does not fit in
        // the 60 pixels to the right of x = 40.
        QTest::newRow("bar code longer than the ticket")
            << plugin(barcode("code128", "TICKET{ticket:2}", 40), kSerial)
            << PluginFault::OutsideTicket << "bar code";
        // The fault is OutsideFolder and not a missing file, unlike "missing picture" below, so a
        // path that leaves the folder is not answered with whether something exists there.
        QTest::newRow("picture up the folder")
            << plugin(QStringLiteral(R"({"kind": "image", "x": 0, "y": 0, "w": 10, "h": 10,
                "file": "../logo.png"})"))
            << PluginFault::OutsideFolder << "../logo.png";
        QTest::newRow("picture by absolute path")
            << plugin(QStringLiteral(R"({"kind": "image", "x": 0, "y": 0, "w": 10, "h": 10,
                "file": "/etc/passwd"})"))
            << PluginFault::OutsideFolder << "/etc/passwd";
        QTest::newRow("missing picture")
            << plugin(QStringLiteral(R"({"kind": "image", "x": 0, "y": 0, "w": 10, "h": 10,
                "file": "logo.png"})"))
            << PluginFault::BadImage << "does not exist";
        // Spaces after the closing brace are valid JSON, so the size, one byte over the bound, is
        // the only thing wrong.
        QByteArray tooLarge = plugin(number);
        tooLarge.append(QByteArray(TicketPluginLimits::kFileBytes + 1 - tooLarge.size(), ' '));
        QTest::newRow("1 MiB and a byte") << tooLarge << PluginFault::TooLarge << "";
    }
    void badFilesAreRefusedWithTheirReason() {
        QFETCH(QByteArray, bytes);
        QFETCH(PluginFault, fault);
        QFETCH(QString, where);
        TempFolder folder;
        const QString path = folder.write(QStringLiteral("bad.4SP"), bytes);
        const TicketPluginRead read = readTicketPlugin(path);
        QVERIFY(!read.plugin);
        QCOMPARE(read.fault, fault);
        // The reason opens with the headline of its fault and goes on to the detail that the next
        // check looks for.
        QVERIFY2(read.reason.startsWith(pluginFaultHeadline(fault)), qPrintable(read.reason));
        QVERIFY2(read.reason.contains(where), qPrintable(read.reason));
        checkNothingFrom(path);
    }

    // The bound is a file's size, not a guess: 1 MiB exactly still reads.
    void aFileOfOneMebibyteReads() {
        // An empty list of elements is accepted, so the padding only has to bring the file to the
        // bound. Together with the row one byte longer, this pins the limit from both sides.
        QByteArray bytes = plugin(QString());
        bytes.append(QByteArray(TicketPluginLimits::kFileBytes - bytes.size(), '\n'));
        TempFolder folder;
        const TicketPluginRead read = readTicketPlugin(folder.write("big.4SP", bytes));
        QVERIFY2(read.plugin, qPrintable(read.reason));
    }

    // The example of the format's documentation is the sample it names, whole.
    void theDocumentedExampleIsTheSample() {
        const QString doc = QString::fromUtf8(readAll(sourcePath("docs/ticket-plugins.md")));
        // The opening fence and its line break are 8 characters. The search for the closing fence
        // starts behind them, or it would find the opening one again.
        const qsizetype start = doc.indexOf(QStringLiteral("```json\n"));
        const qsizetype end = doc.indexOf(QStringLiteral("```"), start + 8);
        // indexOf() gives -1 when nothing is found, so a document without the fenced block fails
        // here and not in the comparison.
        QVERIFY(start >= 0 && end > start);
        const QByteArray example = doc.mid(start + 8, end - start - 8).toUtf8();
        // Parsed documents are compared, so spacing and the order of keys may differ between the
        // two.
        QCOMPARE(QJsonDocument::fromJson(example),
                 QJsonDocument::fromJson(readAll(sourcePath("samples/plugins/barcode.4SP"))));
        // Text that fails to parse gives a null document, and two null documents are equal. This
        // check keeps the comparison above from passing on two broken texts.
        QVERIFY(parseTicketPlugin(example, QString()).plugin);
    }

    void noPathIsNotAPlugin_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("empty") << QString();
        QTest::newRow("missing") << QStringLiteral("/nonexistent/ticket.4SP");
        // This path exists, so a test for existence alone would not be enough to refuse it.
        QTest::newRow("a folder") << QDir::tempPath();
    }
    void noPathIsNotAPlugin() {
        QFETCH(QString, path);
        const TicketPluginRead read = readTicketPlugin(path);
        QCOMPARE(read.fault, PluginFault::Unreadable);
        checkNothingFrom(path);
    }

    void picturesOfTheDocumentedFormatsOnly_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("refusal"); // empty: the picture is used
        QImage logo(8, 8, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QTest::newRow("PNG") << "logo.png" << encoded(logo, "PNG") << "";
        QTest::newRow("BMP") << "logo.bmp" << encoded(logo, "BMP") << "";
        QTest::newRow("JPEG") << "logo.jpg" << encoded(logo, "JPEG") << "";
        QTest::newRow("GIF") << "logo.gif" << gif({8, 8}, {8, 8}) << "";
        // PNG content under a .bmp name is accepted, and an icon named .png further down is
        // refused: the name decides nothing either way.
        QTest::newRow("a PNG by another name") << "logo.bmp" << encoded(logo, "PNG") << "";
        const QString notDocumented = QStringLiteral("is no PNG, BMP, GIF or JPEG picture");
        // The directory claims 256, within the bound of 2000, so a reader trusting it would go on
        // to decode 3000 × 3000 pixels.
        QTest::newRow("an ICO of 256 whose PNG is 3000 × 3000")
            << "logo.ico" << iconAround(3000) << notDocumented;
        QTest::newRow("an ICO named .png") << "logo.png" << iconAround(8) << notDocumented;
        QTest::newRow("PPM, which Qt reads") << "logo.ppm" << encoded(logo, "PPM") << notDocumented;
        // The screen of 0 × 0 passes a check for "too large", so the bound has to be applied to
        // the picture's own size as well.
        QTest::newRow("a GIF of no screen and a picture of 3000 × 3000")
            << "logo.gif" << gif({0, 0}, {3000, 3000}) << "at most 2000 × 2000";
    }

    // Only PNG, BMP, GIF and JPEG, told by their content; a picture's size is bounded before it
    // is decoded, so a refused one costs no memory for its pixels.
    void picturesOfTheDocumentedFormatsOnly() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        TempFolder folder;
        folder.write(name, bytes);
        const QString path = folder.write(
            "p.4SP", plugin(QStringLiteral(R"({"kind": "image", "x": 0, "y": 0, "w": 8, "h": 8,
                "file": "%1"})")
                                .arg(name)));
        // Taken after the files are written and just before the read, so that only the reader's
        // own memory counts.
        const qint64 before = residentFromNowOn();
        const TicketPluginRead read = readTicketPlugin(path);
        // The allowance is 4 MiB, 4194304 bytes. Even at one byte a pixel, 3000 × 3000 decoded
        // would take 9000000 and be noticed. The shift binds tighter than the comparison, so no
        // brackets are needed.
        QVERIFY(peakResident() - before < 4 << 20);
        if (refusal.isEmpty()) {
            QVERIFY2(read.plugin, qPrintable(read.reason));
            const QImage& picture = std::get<TicketImage>(read.plugin->elements[0]).image;
            QCOMPARE(picture.size(), QSize(8, 8));
            // An accepted picture ends here, since the checks below expect a fault.
            return;
        }
        QCOMPARE(read.fault, PluginFault::BadImage);
        QVERIFY2(read.reason.contains(refusal), qPrintable(read.reason));
    }

    // Pictures come from the plug-in's own folder only, links followed, and within their bounds.
    void picturesStayInTheirFolderAndBounds() {
        // Two separate folders: the plug-in lives in the second, and the first holds a valid
        // picture that must stay out of its reach.
        TempFolder outside;
        TempFolder folder;
        QImage logo(8, 8, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QVERIFY(logo.save(outside.path("logo.png")));
        QVERIFY(QDir(folder.folder()).mkdir("pictures"));
        QVERIFY(logo.save(folder.path("pictures/logo.png")));
        // The link's own name lies inside the folder and its target is a good picture, so only
        // following the link shows that it leads outside.
        QVERIFY(QFile::link(outside.path("logo.png"), folder.path("linked.png")));
        // One pixel wider than the bound of 2000, and a single pixel high, so the width alone must
        // be enough to refuse it.
        QVERIFY(QImage(2001, 1, QImage::Format_RGB32).save(folder.path("wide.png")));
        folder.write("junk.png", QByteArray(100, 'x'));
        folder.write("huge.png", QByteArray(TicketPluginLimits::kFileBytes + 1, 'x'));
        // Each call overwrites the same p.4SP and reads it at once, so the results do not depend
        // on the order of the calls.
        const auto picture = [&](const QString& file) {
            return readTicketPlugin(folder.write(
                "p.4SP", plugin(QStringLiteral(R"({"kind": "image", "x": 0, "y": 0, "w": 8,
                    "h": 8, "file": "%1"})")
                                    .arg(file))));
        };
        const TicketPluginRead inside = picture("pictures/logo.png");
        QVERIFY2(inside.plugin, qPrintable(inside.reason));
        // PNG keeps colours exactly, so the pixel must be pure red, which shows that the picture
        // was decoded and not just measured.
        QCOMPARE(std::get<TicketImage>(inside.plugin->elements[0]).image.pixel(3, 3),
                 qRgb(255, 0, 0));
        QCOMPARE(picture("linked.png").fault, PluginFault::OutsideFolder);
        // This resolves to the very picture accepted above, yet it is refused: a path with ".." in
        // it is not allowed even when it ends up inside.
        QCOMPARE(picture("pictures/../pictures/logo.png").fault, PluginFault::OutsideFolder);
        QCOMPARE(picture("wide.png").fault, PluginFault::BadImage);
        QCOMPARE(picture("junk.png").fault, PluginFault::BadImage);
        QCOMPARE(picture("huge.png").fault, PluginFault::BadImage);
    }
};

} // namespace fareboard::test

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// here for the test to link.
FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::TicketPluginTest)

#include "test_ticket_plugin.moc"
