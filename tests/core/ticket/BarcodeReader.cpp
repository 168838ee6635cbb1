// BarcodeReader: bar codes read back from pixels by zbar.
#include "BarcodeReader.h"

#include <QPainter>

#include <zbar.h>

#include <memory>

namespace fareboard::test {

// Turns a picture into the grey bytes zbar scans and copies out the name and data of each symbol
// found. A second function cuts one area out onto white, so that a single bar code can be read
// apart from its surroundings.
QList<ReadBarcode> readBarcodes(const QImage& picture) {
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    QByteArray pixels;
    // QImage pads each scan line to a multiple of four bytes, while zbar expects the rows back to
    // back. A picture 30 wide has lines of 32 bytes, of which 30 are taken.
    for (int y = 0; y < grey.height(); ++y) {
        pixels.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());
    }
    const std::unique_ptr<zbar::zbar_image_scanner_t, void (*)(zbar::zbar_image_scanner_t*)>
        scanner(zbar::zbar_image_scanner_create(), zbar::zbar_image_scanner_destroy);
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_MIN_LEN, 1);
    const std::unique_ptr<zbar::zbar_image_t, void (*)(zbar::zbar_image_t*)> image(
        zbar::zbar_image_create(), zbar::zbar_image_destroy);
    zbar::zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(image.get(), unsigned(grey.width()), unsigned(grey.height()));
    // With no cleanup handler the bytes stay owned by pixels, which must outlive the image. It is
    // declared earlier and so destroyed later.
    zbar::zbar_image_set_data(image.get(), pixels.constData(), unsigned(pixels.size()), nullptr);
    zbar::zbar_scan_image(scanner.get(), image.get());
    QList<ReadBarcode> found;
    for (const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(image.get()); symbol;
         symbol = zbar::zbar_symbol_next(symbol)) {
        found.append(
            {QString::fromLatin1(zbar::zbar_get_symbol_name(zbar::zbar_symbol_get_type(symbol))),
             QByteArray(zbar::zbar_symbol_get_data(symbol),
                        int(zbar::zbar_symbol_get_data_length(symbol)))});
    }
    return found;
}

// The margin is added on all four sides: an area of 100 × 30 with a margin of 16 gives 132 × 62.
QImage isolated(const QImage& picture, const QRect& area, int margin) {
    QImage result(area.size() + QSize(2 * margin, 2 * margin), QImage::Format_RGB32);
    result.fill(Qt::white);
    QPainter painter(&result);
    painter.drawImage(QPoint(margin, margin), picture, area);
    return result;
}

} // namespace fareboard::test
