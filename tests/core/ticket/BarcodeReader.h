// BarcodeReader: bar codes as a real reader reads them from pixels.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

namespace fareboard::test {

// A bar code as zbar reads it back from pixels.
struct ReadBarcode {
    QString symbology; // zbar's name: "CODABAR", "I2/5", "CODE-128"
    QByteArray data;
    bool operator==(const ReadBarcode&) const = default;
};

// Every bar code zbar finds in a picture, scanning rows and columns, with each symbology on
// and no minimum length.
QList<ReadBarcode> readBarcodes(const QImage& picture);

// The part of a picture in area, on white with a margin of white around it: the quiet zones a
// reader needs, whatever the ticket prints beside the bar code.
QImage isolated(const QImage& picture, const QRect& area, int margin = 16);

} // namespace fareboard::test
