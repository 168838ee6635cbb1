// Drawing tickets: what a plug-in prints lands where it says, and every bar code reads back,
// through a real decoder, as exactly the data its scheme gives.
#include "BarcodeReader.h"

#include "core/ticket/TicketPluginReader.h"
#include "core/ticket/mdlSeiriken.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QPainter>
#include <QRegion>
#include <QTest>

namespace fareboard::test {

namespace {

// A drawing's values where a test does not change them.
TicketValues sampleTicket() {
    // The values are matched to the members by position, so a change in the order of TicketValues
    // must be followed here.
    return {QStringLiteral("市民病院前"),
            QStringLiteral("04-01-2024"),
            QStringLiteral("09:05:30"),
            12,
            7,
            7,
            -1};
}

QString samplePath(const QString& file) {
    return sourcePath(QStringLiteral("samples/plugins/") + file);
}

// QVERIFY leaves with a plain return, which does not fit a function that returns a value. qFatal
// ends the whole test program instead, with the path and the reason in its message.
TicketPlugin readOrFail(const QString& path) {
    const TicketPluginRead read = readTicketPlugin(path);
    if (!read.plugin) {
        qFatal("%s: %s", qPrintable(path), qPrintable(read.reason));
    }
    return *read.plugin;
}

// The plug-in is read here only for its size; the drawing itself gets the path. The surface has
// size times ratio pixels, and its device pixel ratio lets the drawing keep to the plug-in's
// units: 240 × 120 at 2.0 is a surface of 480 × 240. It must be filled first, since a new QImage
// holds undefined pixels and whatever is not white counts as ink.
QImage draw(const QString& path, const TicketValues& ticket = sampleTicket(), qreal ratio = 1.0) {
    const TicketPlugin plugin = readOrFail(path);
    QImage surface(plugin.size * ratio, QImage::Format_RGB32);
    surface.setDevicePixelRatio(ratio);
    surface.fill(Qt::white);
    mdlSeiriken::QN4_DrawSeiriken(path, surface, ticket);
    return surface;
}

// The smallest rectangle holding every pixel of area that is not white; empty for none.
QRect ink(const QImage& image, const QRect& area) {
    QRect found;
    // QRect's bottom and right are the last row and column inside it, hence <=. The area must lie
    // within the image.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                // Uniting with a null rectangle gives the other one, so the first inked pixel
                // needs no special case.
                found |= QRect(x, y, 1, 1);
            }
        }
    }
    return found;
}

// How many pixels outside the region are not white.
int inkOutside(const QImage& image, const QRegion& region) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The condition adds 1 or 0. The colour is tested first, so the slower region test
            // runs for inked pixels only.
            count += image.pixel(x, y) != qRgb(255, 255, 255) && !region.contains(QPoint(x, y));
        }
    }
    return count;
}

// The boxes keep the order of the elements in the plug-in, which the tests rely on to pair box i
// with expected data i. They are in plug-in units, not device pixels.
QList<QRect> barcodeBoxes(const TicketPlugin& plugin) {
    QList<QRect> boxes;
    for (const TicketElement& element : plugin.elements) {
        if (const auto* barcode = std::get_if<TicketBarcode>(&element)) {
            boxes.append(barcode->box);
        }
    }
    return boxes;
}

// A plug-in of 240 × 120 with these elements and further top-level fields.
QString writePlugin(const TempFolder& folder, const QString& elements,
                    const QString& more = QString()) {
    // Both texts go into a single arg call, which fills %1 and %2 in one pass, so a percent sign
    // in an inserted text is not taken for a place to fill. Further fields bring their own leading
    // comma, and with none the place stays empty.
    return folder.write(QStringLiteral("t.4SP"),
                        QStringLiteral(R"({"format": "fareboard-ticket", "version": 1,
                            "width": 240, "height": 120%1, "elements": [%2]})")
                            .arg(more.isEmpty() ? QString() : QStringLiteral(", ") + more, elements)
                            .toUtf8());
}

} // namespace

// The tests judge the drawn pixels themselves, by ink, inkOutside and single pixels, or by reading
// the bar codes back. At a ratio of 1.0 a pixel's coordinates are those of the plug-in, so the
// numbers can be compared directly with its JSON.
class TicketDrawingTest : public QObject {
    Q_OBJECT
private slots:
    void sampleBarcodesReadBackAsTheirScheme_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("route");
        QTest::addColumn<int>("ticket");
        QTest::addColumn<QList<QByteArray>>("data");
        // Route, direction flag (1 up to route 499, 2 from 500) and ticket number.
        QTest::newRow("outbound route")
            << "barcode.4SP" << 12 << 7 << QList<QByteArray>{"012107", "A012107A"};
        // 512 lies in the second direction range, so its flag is 2, and ticket 99 follows in two
        // digits: 512, 2, 99. The second bar code carries the same digits between its start and
        // stop letters.
        QTest::newRow("return route")
            << "barcode.4SP" << 512 << 99 << QList<QByteArray>{"512299", "A512299A"};
        QTest::newRow("serial") << "serial-code128.4SP" << 12 << 7 << QList<QByteArray>{"HK007"};
        // The route is larger than 16 bits signed can hold, while the ticket number is cast to
        // int16_t below. The route does not appear in the data of this scheme.
        QTest::newRow("serial, last number")
            << "serial-code128.4SP" << 40000 << 300 << QList<QByteArray>{"HK300"};
    }
    void sampleBarcodesReadBackAsTheirScheme() {
        QFETCH(QString, file);
        QFETCH(int, route);
        QFETCH(int, ticket);
        QFETCH(QList<QByteArray>, data);
        TicketValues arguments = sampleTicket();
        arguments.routeNo = route;
        arguments.ticketNo = int16_t(ticket);
        // The data must be the same on a screen of double density.
        for (const qreal ratio : {1.0, 2.0}) {
            const QImage ticketImage = draw(samplePath(file), arguments, ratio);
            const QList<QRect> boxes = barcodeBoxes(readOrFail(samplePath(file)));
            // Checked before the loop, since data is indexed by the number of the box.
            QCOMPARE(boxes.size(), data.size());
            for (qsizetype i = 0; i < boxes.size(); ++i) {
                // A box at (10, 5) starts at device pixel (20, 10) when the ratio is 2.0, and its
                // size doubles as well.
                const QRect device(boxes[i].topLeft() * ratio, boxes[i].size() * ratio);
                const QList<ReadBarcode> read = readBarcodes(isolated(ticketImage, device));
                QCOMPARE(read.size(), 1);
                QCOMPARE(read[0].data, data[i]);
            }
        }
    }

    void eachSymbologyReadsBackTurned_data() {
        QTest::addColumn<QString>("symbology");
        // The underscore is needed because template is a C++ keyword.
        QTest::addColumn<QString>("template_");
        QTest::addColumn<int>("rotate");
        QTest::addColumn<QString>("zbarName");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("Code 128") << "code128"
                                  << "No.{ticket:3}" << 0 << "CODE-128" << QByteArray("No.042");
        QTest::newRow("Code 128 a quarter")
            << "code128"
            << "No.{ticket:3}" << 90 << "CODE-128" << QByteArray("No.042");
        QTest::newRow("Code 128 upside down")
            << "code128"
            << "No.{ticket:3}" << 180 << "CODE-128" << QByteArray("No.042");
        // The start and stop letters C and D are part of what the decoder returns, so they stand
        // in the expected data.
        QTest::newRow("NW-7 three quarters")
            << "nw7"
            << "C{ticket:3}D" << 270 << "Codabar" << QByteArray("C042D");
        // ITF encodes digits in pairs and needs an even number of them: "00" and 42 in four digits
        // make six.
        QTest::newRow("ITF a quarter") << "itf"
                                       << "00{ticket:4}" << 90 << "I2/5" << QByteArray("000042");
    }
    void eachSymbologyReadsBackTurned() {
        QFETCH(QString, symbology);
        QFETCH(QString, template_);
        QFETCH(int, rotate);
        TempFolder folder;
        const QString path = writePlugin(
            folder,
            QStringLiteral(R"({"kind": "barcode", "x": 20, "y": 5, "symbology": "%1",
                "data": "%2", "module": 1, "height": 30, "rotate": %3})")
                .arg(symbology, template_)
                .arg(rotate),
            QStringLiteral(R"("barcodes": {"scheme": "serial", "routeMax": 9, "stopFrom": 0,
                "stopTo": 999})"));
        // Route 3 and ticket 42 lie within the plug-in's routeMax of 9 and its tickets 0 to 999;
        // outside them there would be no bar code to read.
        TicketValues arguments = sampleTicket();
        arguments.ticketNo = 42;
        arguments.routeNo = 3;
        // The bar code is the only element on the white ticket, so the whole picture is read
        // without isolating it.
        const QList<ReadBarcode> read = readBarcodes(draw(path, arguments));
        QCOMPARE(read.size(), 1);
        QTEST(read[0].symbology, "zbarName");
        QTEST(read[0].data, "data");
        // The bars stay in the box the plug-in was given, and fill it but for a closing space.
        const QRect box = barcodeBoxes(readOrFail(path)).first();
        const QRect bars = ink(draw(path, arguments), QRect(0, 0, 240, 120));
        QVERIFY(box.contains(bars));
        QVERIFY(bars.width() >= box.width() - 1 && bars.height() >= box.height() - 1);
    }

    // Outside the routes and numbers the machine encodes, it prints no bar code; the rest of
    // the ticket stays.
    void barcodesOnlyWithinTheirRanges_data() {
        QTest::addColumn<int>("route");
        QTest::addColumn<int>("ticket");
        QTest::addColumn<bool>("printed");
        // Both values sit on a limit, the highest route and the lowest ticket. Each row after it
        // moves one value out of range and keeps the other valid, so a failure points to one
        // limit.
        QTest::newRow("in range") << 999 << 1 << true;
        QTest::newRow("ticket above stopTo") << 12 << 100 << false;
        QTest::newRow("ticket below stopFrom") << 12 << 0 << false;
        QTest::newRow("negative ticket") << 12 << -3 << false;
        QTest::newRow("route above routeMax") << 1000 << 7 << false;
        QTest::newRow("route 0") << 0 << 7 << false;
    }
    void barcodesOnlyWithinTheirRanges() {
        QFETCH(int, route);
        QFETCH(int, ticket);
        QFETCH(bool, printed);
        TicketValues arguments = sampleTicket();
        arguments.routeNo = route;
        arguments.ticketNo = int16_t(ticket);
        const QString path = samplePath("barcode.4SP");
        const QImage ticketImage = draw(path, arguments);
        for (const QRect& box : barcodeBoxes(readOrFail(path))) {
            // Ink is tested and not the decoder's result, so bars drawn only in part would fail
            // the test too.
            QCOMPARE(!ink(ticketImage, box).isEmpty(), printed);
        }
        QVERIFY(!ink(ticketImage, QRect(4, 25, 72, 38)).isEmpty()); // the number
    }

    // A route that no direction range holds has no flag to encode.
    void routeWithoutDirectionPrintsNoBarcode() {
        TempFolder folder;
        const QString path = writePlugin(
            folder, QStringLiteral(R"({"kind": "barcode", "x": 10, "y": 10, "symbology": "code128",
                "data": "{route:3}{direction}", "height": 30})"),
            QStringLiteral(R"("barcodes": {"scheme": "routeDirection", "routeMax": 999,
                "stopFrom": 1, "stopTo": 99, "directions": [{"from": 1, "to": 499,
                "flag": "U"}]})"));
        // Only the route differs between the two drawings. 498 lies in the one direction range and
        // prints "498U"; 500 is still below routeMax, so it is the lack of a direction that leaves
        // the ticket blank.
        TicketValues arguments = sampleTicket();
        arguments.routeNo = 498;
        // value(0) gives an empty entry when nothing was read, so the comparison fails cleanly and
        // no index runs out of range.
        QCOMPARE(readBarcodes(draw(path, arguments)).value(0).data, QByteArray("498U"));
        arguments.routeNo = 500;
        QVERIFY(ink(draw(path, arguments), QRect(0, 0, 240, 120)).isEmpty());
    }

    void textsAndNumberStayInTheirBoxes() {
        TempFolder folder;
        // These rectangles repeat the boxes in the JSON below and must be changed with them.
        const QRect line(10, 10, 120, 20);
        const QRect column(200, 10, 24, 100);
        const QRect number(10, 50, 100, 50);
        const QString path = writePlugin(folder, QStringLiteral(R"(
            {"kind": "text", "x": 10, "y": 10, "w": 120, "h": 20, "text": "{stop}"},
            {"kind": "text", "x": 200, "y": 10, "w": 24, "h": 100, "text": "{stop}",
             "vertical": true, "font": "mincho"},
            {"kind": "number", "x": 10, "y": 50, "w": 100, "h": 50, "pad": 2})"));
        const QImage ticketImage = draw(path);
        // Shows that nothing spills over; the loop after it shows that no box was left empty,
        // which this check alone would let pass.
        QCOMPARE(inkOutside(ticketImage, QRegion(line) + column + number), 0);
        for (const QRect& box : {line, column, number}) {
            QVERIFY(!ink(ticketImage, box).isEmpty());
        }
        // Written downwards the name is a tall column; the number's digits fill their height (the
        // round digits reach a little lower than "0" and "7").
        const QRect down = ink(ticketImage, column);
        QVERIFY2(down.height() > 3 * down.width(), qPrintable(QString::number(down.height())));
        const QRect digits = ink(ticketImage, number);
        QVERIFY2(std::abs(digits.top() - number.top()) <= 2 &&
                     std::abs(digits.bottom() - number.bottom()) <= 2,
                 qPrintable(QStringLiteral("%1 … %2").arg(digits.top()).arg(digits.bottom())));

        // Another stop changes the two names only; a longer one is condensed into the box.
        TicketValues other = sampleTicket();
        other.stopName = QStringLiteral("中央バスターミナル東口のりば");
        const QImage otherImage = draw(path, other);
        // The number does not depend on the stop, so its pixels must match exactly.
        QVERIFY(otherImage.copy(number) == ticketImage.copy(number));
        QVERIFY(otherImage.copy(line) != ticketImage.copy(line));
        // The longer name has to use nearly the whole box, here at least 116 of 120 pixels across,
        // and 96 of 100 down the column. A name cut short or shrunk too far would fall below that.
        QVERIFY(ink(otherImage, line).width() >= line.width() - 4);
        QVERIFY(ink(otherImage, column).height() >= column.height() - 4);
        other.stopName.clear();
        QVERIFY(ink(draw(path, other), line).isEmpty());
    }

    void shapesCoverTheirPixels() {
        TempFolder folder;
        const QString path = writePlugin(folder, QStringLiteral(R"(
            {"kind": "box", "x": 10, "y": 10, "w": 30, "h": 20, "width": 2},
            {"kind": "fill", "x": 50, "y": 10, "w": 20, "h": 20, "color": "#FF0000"},
            {"kind": "fill", "x": 80, "y": 10, "w": 40, "h": 40, "shape": "ellipse"},
            {"kind": "line", "x1": 10, "y1": 60, "x2": 200, "y2": 60, "dash": true})"));
        const QImage image = draw(path);
        const QRgb black = qRgb(0, 0, 0);
        const QRgb white = qRgb(255, 255, 255);
        // The box covers x 10 to 39 and y 10 to 29, and its border of 2 lies inside: (10, 10) and
        // (11, 11) are black, (12, 12) is white again. (9, 9) and (40, 30) are the first pixels
        // outside its corners.
        QCOMPARE(image.pixel(10, 10), black);
        QCOMPARE(image.pixel(11, 11), black);
        QCOMPARE(image.pixel(39, 29), black);
        QCOMPARE(image.pixel(12, 12), white);
        QCOMPARE(image.pixel(9, 9), white);
        QCOMPARE(image.pixel(40, 30), white);
        // The area searched is wider than the fill but holds no other shape, as the box ends at x
        // 39 and the ellipse starts at 80. The ink must then be the fill's rectangle to the pixel.
        QCOMPARE(ink(image, QRect(45, 5, 30, 30)), QRect(50, 10, 20, 20));
        QCOMPARE(image.pixel(60, 20), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(100, 30), black);
        // A corner of the ellipse's box stays white; a rectangle drawn in its place would fail
        // here.
        QCOMPARE(image.pixel(81, 11), white);
        int dark = 0;
        for (int x = 10; x < 200; ++x) {
            dark += image.pixel(x, 60) == black ? 1 : 0;
        }
        // Of 190 pixels a solid line would blacken all and a missing one none. The wide bounds
        // leave the exact dash pattern open.
        QVERIFY2(dark > 60 && dark < 170, qPrintable(QString::number(dark)));
    }

    // The operator at the list's position; the first one when the list has none chosen.
    void operatorFollowsTheList() {
        const QString path = samplePath("barcode.4SP");
        const auto withOperator = [&](int16_t corp) {
            TicketValues arguments = sampleTicket();
            arguments.operatorIndex = corp;
            return draw(path, arguments);
        };
        const QImage first = withOperator(0);
        // Neither -1 nor 3 picks another operator; both must give the same picture as position 0,
        // pixel for pixel.
        QCOMPARE(withOperator(-1), first);
        QCOMPARE(withOperator(3), first);
        const QImage second = withOperator(1);
        QVERIFY(second != first);
        const QRect header(0, 0, 150, 20);
        // The change is confined to the top: rows 20 to 111 must be equal, while the header of 150
        // × 20 must differ.
        QCOMPARE(second.copy(0, 20, 230, 92), first.copy(0, 20, 230, 92));
        QVERIFY(second.copy(header) != first.copy(header));
    }

    void pictureIsDrawnInItsBox() {
        // The disc covers (15, 6) and leaves (5, 5) black. Without the logo the first pixel would
        // show the black column, so the white one proves that the picture was drawn there.
        const QImage image = draw(samplePath("serial-code128.4SP"));
        // The logo is a white disc on black at the top of the black column.
        QCOMPARE(image.pixel(15, 6), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(5, 5), qRgb(0, 0, 0));
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::TicketDrawingTest)

#include "test_ticket_drawing.moc"
