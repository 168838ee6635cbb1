/*
 * Turns a text into a QR code and the code into a picture. qrCodeOf has zint encode the text and
 * copies the modules out, so nothing of zint's outlives the call; qrCodeImage paints that copy. A
 * failure travels as a code of size 0, for which qrCodeImage returns a null image, so a caller can
 * chain the two and check once at the end.
 */
#include "core/remote/AddressQrCode.h"

#include <zint.h>

#include <memory>

namespace fareboard {

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

constexpr int kMediumCorrection = 2; // zint's option_1 for QR: 1 L, 2 M, 3 Q, 4 H
constexpr int kQuietModules = 4;

// zint keeps a row's modules as bits, the first module in the lowest bit of the first byte.
bool moduleSet(const zint_symbol& symbol, int row, int column) {
    // Column 10, for example, is bit 2 of byte 1.
    return ((symbol.encoded_data[row][column / 8] >> (column % 8)) & 1) != 0;
}

} // namespace

QrCode qrCodeOf(const QByteArray& text) {
    const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol || text.isEmpty()) {
        return {};
    }
    symbol->symbology = BARCODE_QRCODE;
    symbol->option_1 = kMediumCorrection;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.constData());
    // Results below ZINT_ERROR are warnings that still leave a usable symbol. The symbol must be
    // square because its width alone becomes the size of both sides.
    if (ZBarcode_Encode(symbol.get(), bytes, int(text.size())) >= ZINT_ERROR || symbol->rows <= 0 ||
        symbol->rows != symbol->width) {
        return {};
    }
    QrCode code;
    code.size = symbol->width;
    code.modules.resize(size_t(code.size) * size_t(code.size));
    for (int y = 0; y < code.size; ++y) {
        for (int x = 0; x < code.size; ++x) {
            code.modules[size_t(y) * size_t(code.size) + size_t(x)] = moduleSet(*symbol, y, x);
        }
    }
    return code;
}

QImage qrCodeImage(const QrCode& code, int modulePixels) {
    if (code.size <= 0 || modulePixels <= 0) {
        return {};
    }
    // The quiet zone counts on both sides: 21 modules at 4 pixels give (21 + 8) * 4 = 116 pixels.
    const int side = (code.size + 2 * kQuietModules) * modulePixels;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < code.size; ++y) {
        for (int x = 0; x < code.size; ++x) {
            if (!code.dark(x, y)) {
                continue;
            }
            for (int dy = 0; dy < modulePixels; ++dy) {
                auto* line = reinterpret_cast<QRgb*>(
                    image.scanLine((y + kQuietModules) * modulePixels + dy));
                for (int dx = 0; dx < modulePixels; ++dx) {
                    line[(x + kQuietModules) * modulePixels + dx] = qRgb(0, 0, 0);
                }
            }
        }
    }
    return image;
}

} // namespace fareboard
