// ChimeiGlyphRaster: the 16 x 16 raster a piece becomes dots through.
#pragma once

#include "core/stopname/ChimeiCharacter.h"
#include "core/stopname/ChimeiStrip.h"

#include <QFont>
#include <QImage>

namespace fareboard {

// The off-screen 16 x 16 raster a piece is rendered into before its black pixels become dots:
// white background, black glyphs of a 16-pixel em without smoothing, so that every pixel is
// pure black or pure white.
class ChimeiGlyphRaster {
public:
    static constexpr int kSize = 16;

    ChimeiGlyphRaster();

    bool bold() const { return m_bold; }
    void setBold(bool bold);

    // The font of a face, at the raster's size and weight.
    QFont font(ChimeiFace face) const;

    // White again.
    void clear();
    // Renders text in black with the top-left corner of its line box at (dx, dy).
    void render(const QString& text, ChimeiFace face, int dx, int dy);
    // The raster's black pixels as dots; rows and columns swapped when transposed.
    ChimeiDotRows dots(bool transposed) const;

    const QImage& image() const { return m_image; }

private:
    QImage m_image;
    bool m_bold = false;
};

} // namespace fareboard
