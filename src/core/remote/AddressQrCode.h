#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

namespace fareboard {

// A QR code, as zint encodes a text (medium error correction): its modules row by row.
struct QrCode {
    int size = 0; // modules on a side; 0 when zint refused the text
    std::vector<bool> modules;

    bool dark(int x, int y) const { return modules[size_t(y) * size_t(size) + size_t(x)]; }
};

QrCode qrCodeOf(const QByteArray& text);

// The code drawn black on white, each module `modulePixels` square, with the quiet zone of four
// modules that readers need around it; null for a refused code.
QImage qrCodeImage(const QrCode& code, int modulePixels);

} // namespace fareboard
