// Draws the built-in panel faces at build time for unscaled screens, so that the program carries
// them and a start need not draw them: drawing one opens the Japanese face at each size of its
// print, the largest part of the board's start. They are carried as raw pixels, which the board
// shows where they lie: a picture format would have the start decode them.
//
// panel_face_maker FILE writes FILE, C++ defining kCarriedFacePixels for CarriedFaces.cpp.
#include "board/CarriedFaces.h"
#include "core/board/PanelPictures.h"
#include "core/platform/AppError.h"
#include "core/platform/WholeFileWrite.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

// Bytes a line of the source carries, each as a \xNN escape.
constexpr int kBytesPerSourceLine = 32;

// The face's pixels as a string literal, row after row without padding.
QByteArray pixelLiteral(const QImage& face) {
    const QImage pixels = face.convertToFormat(QImage::Format_RGB32);
    QByteArray bytes;
    for (int y = 0; y < pixels.height(); ++y) {
        bytes.append(reinterpret_cast<const char*>(pixels.constScanLine(y)),
                     qsizetype(pixels.width()) * 4);
    }
    QByteArray literal;
    literal.reserve(bytes.size() * 4 + bytes.size() / kBytesPerSourceLine * 8);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i % kBytesPerSourceLine == 0) {
            literal.append(i == 0 ? "    \"" : "\"\n    \"");
        }
        literal.append("\\x");
        literal.append(QByteArray::number(uchar(bytes[i]), 16).rightJustified(2, '0'));
    }
    literal.append('"');
    return literal;
}

QByteArray facesSource() {
    QByteArray arrays;
    QByteArray table;
    for (size_t i = 0; i < fareboard::kCarriedFaceLights.size(); ++i) {
        const QByteArray name = "kFace" + QByteArray::number(qulonglong(i));
        arrays += "alignas(16) const char " + name + "[] =\n" +
                  pixelLiteral(fareboard::drawPanelPicture(fareboard::kCarriedFaceLights[i])) +
                  ";\n";
        table += "    std::string_view(" + name + ", sizeof " + name + " - 1),\n";
    }
    return "// The built-in faces, drawn by panel_face_maker at build time: raw pixels.\n" +
           arrays + "constexpr std::array<std::string_view, " +
           QByteArray::number(qulonglong(fareboard::kCarriedFaceLights.size())) +
           "> kCarriedFacePixels{\n" + table + "};\n";
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: panel_face_maker FILE\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    try {
        fareboard::writeWholeFile(path, facesSource());
    } catch (const fareboard::AppError& error) {
        std::fprintf(stderr, "panel_face_maker: cannot write %s (error %d)\n", qPrintable(path),
                     error.code());
        return 1;
    }
    return 0;
}
