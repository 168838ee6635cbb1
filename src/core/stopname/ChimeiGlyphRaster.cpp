// ChimeiGlyphRaster: a piece rendered into a 16 x 16 raster and read back as dots.
#include "core/stopname/ChimeiGlyphRaster.h"

#include <QFontMetrics>
#include <QPainter>

namespace fareboard {

namespace {

const QString kGothicFamily = QStringLiteral("IPAGothic");
const QString kMinchoFamily = QStringLiteral("IPAMincho");

} // namespace

ChimeiGlyphRaster::ChimeiGlyphRaster() : m_image(kSize, kSize, QImage::Format_RGB32) {
    clear();
}

void ChimeiGlyphRaster::setBold(bool bold) {
    m_bold = bold;
}

QFont ChimeiGlyphRaster::font(ChimeiFace face) const {
    QFont font(face == ChimeiFace::Gothic ? kGothicFamily : kMinchoFamily);
    // A pixel size, not points: the em must be exactly the raster's 16 pixels on any screen.
    font.setPixelSize(kSize);
    font.setBold(m_bold);
    // Only this gives pure black and white glyphs; the dot test needs exact black.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void ChimeiGlyphRaster::clear() {
    m_image.fill(Qt::white);
}

void ChimeiGlyphRaster::render(const QString& text, ChimeiFace face, int dx, int dy) {
    const QFont glyphFont = font(face);
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(glyphFont);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(dx, dy + QFontMetrics(glyphFont).ascent()), text);
}

ChimeiDotRows ChimeiGlyphRaster::dots(bool transposed) const {
    ChimeiDotRows rows{};
    for (int j = 0; j < kSize; ++j) {
        const auto* line = reinterpret_cast<const QRgb*>(m_image.constScanLine(j));
        for (int i = 0; i < kSize; ++i) {
            // Exactly black: the colour value 0.
            if ((line[i] & RGB_MASK) != 0) {
                continue;
            }
            if (transposed) {
                rows[size_t(i)] |= uint16_t(1u << j);
            } else {
                rows[size_t(j)] |= uint16_t(1u << i);
            }
        }
    }
    return rows;
}

} // namespace fareboard
