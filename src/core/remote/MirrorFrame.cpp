/*
 * Turns pieces of the board's picture into self-contained messages and puts them back together on
 * the receiving side. The encoder writes a fixed header and then a PNG into the same byte array;
 * the decoder reads both back in that order. The result can be painted onto a board picture that
 * the caller keeps between messages.
 */
#include "core/remote/MirrorFrame.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <array>
#include <cstdint>

namespace fareboard {

namespace {

constexpr qsizetype kHeaderBytes = 8;
// The fastest of zlib's levels: a patch is sent at every change of the board, and its pixels
// are few colours that compress well at any level.
constexpr int kPngQuality = 80; // Qt's PNG writer maps it to zlib's level 1

// Only the low 16 bits are kept, so a value must lie in 0 to 65535. 1000 (0x03E8) goes out as E8
// 03.
void putWord(QByteArray& bytes, int value) {
    bytes.append(char(value & 0xFF));
    bytes.append(char((value >> 8) & 0xFF));
}

// The casts to uint8_t keep a byte of 0x80 or more from turning negative where char is signed,
// which would spoil the upper bits.
int wordAt(QByteArrayView bytes, qsizetype at) {
    return int(uint8_t(bytes[at])) | (int(uint8_t(bytes[at + 1])) << 8);
}

} // namespace

QByteArray encodeMirrorFrame(const MirrorPatch& patch) {
    QByteArray message;
    putWord(message, patch.boardSize.width());
    putWord(message, patch.boardSize.height());
    putWord(message, patch.origin.x());
    putWord(message, patch.origin.y());
    QBuffer buffer(&message);
    // Append starts behind the header; writing from position 0 would overwrite it.
    buffer.open(QIODevice::Append);
    QImageWriter writer(&buffer, "PNG");
    writer.setQuality(kPngQuality);
    writer.write(patch.pixels.convertToFormat(QImage::Format_ARGB32));
    return message;
}

std::optional<MirrorPatch> decodeMirrorFrame(QByteArrayView message) {
    // Exactly eight bytes are a header without a picture, so they are rejected too.
    if (message.size() <= kHeaderBytes) {
        return std::nullopt;
    }
    MirrorPatch patch;
    patch.boardSize = QSize(wordAt(message, 0), wordAt(message, 2));
    patch.origin = QPoint(wordAt(message, 4), wordAt(message, 6));
    QByteArray png = message.sliced(kHeaderBytes).toByteArray();
    QBuffer buffer(&png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    patch.pixels = reader.read();
    if (patch.pixels.isNull()) {
        return std::nullopt;
    }
    patch.pixels.convertTo(QImage::Format_ARGB32);
    return patch;
}

void applyMirrorPatch(QImage& board, const MirrorPatch& patch) {
    if (board.size() != patch.boardSize || board.format() != QImage::Format_ARGB32) {
        board = QImage(patch.boardSize, QImage::Format_ARGB32);
        // A new QImage holds uninitialised pixels, and the patch may cover only part of them.
        board.fill(Qt::transparent);
    }
    QPainter painter(&board);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(patch.origin, patch.pixels);
}

} // namespace fareboard
