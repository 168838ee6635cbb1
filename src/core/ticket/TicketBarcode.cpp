// The ticket's bar codes encoded by zint into modules.
#include "core/ticket/TicketBarcode.h"

#include <zint.h>

#include <memory>

namespace fareboard {

namespace {

// Turns the data of a bar code into a row of flags, one per module. The data is checked first,
// then zint encodes it and draws a bitmap, and the first pixel row of that bitmap is read back as
// bars and spaces. Each failure sets error and returns an empty vector, while a success leaves
// error as it was. The zint symbol belongs to a unique_ptr with this deleter, so every return
// after its creation frees it.
struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

int zintSymbology(TicketSymbology symbology) {
    switch (symbology) {
    case TicketSymbology::Codabar:
        return BARCODE_CODABAR;
    case TicketSymbology::Itf:
        return BARCODE_C25INTER;
    case TicketSymbology::Code128:
        break;
    }
    return BARCODE_CODE128;
}

} // namespace

std::vector<bool> barcodeModules(TicketSymbology symbology, const QByteArray& data,
                                 QString& error) {
    if (data.isEmpty()) {
        error = QStringLiteral("no data");
        return {};
    }
    // Just the count is tested here; whether the characters are digits is left to zint.
    if (symbology == TicketSymbology::Itf && data.size() % 2 != 0) {
        error = QStringLiteral("ITF needs an even number of digits");
        return {};
    }
    for (const char c : data) {
        // The two tests together also refuse bytes from 0x80 up, whether char is signed (they are
        // negative) or unsigned (they exceed 0x7E).
        if (c < 0x20 || c > 0x7E) {
            error = QStringLiteral("only printable ASCII can be encoded");
            return {};
        }
    }
    const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        error = QStringLiteral("out of memory");
        return {};
    }
    symbol->symbology = zintSymbology(symbology);
    symbol->show_hrt = 0;
    // Without quiet zones the bitmap starts at the first bar, so index 0 is the first module.
    symbol->output_options = BARCODE_NO_QUIET_ZONES;
    // Half scale draws one pixel per module: the first row of the bitmap is the pattern.
    symbol->scale = 0.5F;
    symbol->height = 1.0F;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const int result = ZBarcode_Encode_and_Buffer(symbol.get(), bytes, int(data.size()), 0);
    // Results below ZINT_ERROR are warnings and are accepted. The two widths must agree, since the
    // loop below takes each pixel for one module.
    if (result >= ZINT_ERROR || !symbol->bitmap || symbol->bitmap_width <= 0 ||
        symbol->bitmap_width != symbol->width) {
        error = QString::fromLatin1(symbol->errtxt);
        if (error.isEmpty()) {
            error = QStringLiteral("zint could not encode it");
        }
        return {};
    }
    std::vector<bool> modules(size_t(symbol->bitmap_width));
    for (int x = 0; x < symbol->bitmap_width; ++x) {
        // Bars are black (0, 0, 0) in zint's bitmap, spaces white.
        modules[size_t(x)] = symbol->bitmap[size_t(x) * 3] == 0;
    }
    return modules;
}

} // namespace fareboard
