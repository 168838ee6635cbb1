#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QPoint>
#include <QSize>

#include <optional>

namespace fareboard {

// A part of the board's pixels (the whole board for the first frame), in the board's device
// pixels: where it lies on a board of that size, and its pixels, transparent outside the
// board's rounded shape.
struct MirrorPatch {
    QSize boardSize;
    QPoint origin;
    QImage pixels;
};

// The binary WebSocket message of a patch: the board's width and height and the patch's x
// and y, each a 16-bit little-endian number, then the patch as a PNG (lossless, with alpha).
QByteArray encodeMirrorFrame(const MirrorPatch& patch);
// A message read back; none when it is not one.
std::optional<MirrorPatch> decodeMirrorFrame(QByteArrayView message);

// The patch drawn onto a board picture of its size (made when `board` has another size),
// replacing what lay under it, alpha included.
void applyMirrorPatch(QImage& board, const MirrorPatch& patch);

} // namespace fareboard
