// The carried faces shown as images over the pixels the build wrote into the program.
#include "board/CarriedFaces.h"

#include "core/board/BoardLayout.h"

#include <algorithm>
#include <string_view>

namespace fareboard {

namespace {

// kCarriedFacePixels: each face's pixels, in the order of kCarriedFaceLights.
#include "board/CarriedFacePixels.inc"

} // namespace

QImage carriedFace(PanelLight light) {
    const auto* found = std::find(kCarriedFaceLights.begin(), kCarriedFaceLights.end(), light);
    if (found == kCarriedFaceLights.end()) {
        return {};
    }
    const std::string_view pixels = kCarriedFacePixels[size_t(found - kCarriedFaceLights.begin())];
    const QSize size = BoardLayout::kWindowSize;
    const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
    if (pixels.size() != size_t(bytesPerLine) * size_t(size.height())) {
        return {};
    }
    // A read-only image: anything that would change it works on a copy of its own.
    return QImage(reinterpret_cast<const uchar*>(pixels.data()), size.width(), size.height(),
                  bytesPerLine, QImage::Format_RGB32);
}

} // namespace fareboard
