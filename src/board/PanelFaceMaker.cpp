// Draws the built-in panel faces at build time for unscaled screens, so that the program carries
// them as pictures and a start need not draw them: drawing one opens the Japanese face at each
// size of its print, the largest part of the board's start.
//
// panel_face_maker FOLDER writes FOLDER/<file> for each of builtInFaceFiles().
#include "core/board/BuiltInFaceFiles.h"
#include "core/board/PanelPictures.h"
#include "core/platform/AppError.h"
#include "core/platform/WholeFileWrite.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>

#include <cstdio>

namespace {

bool writeFace(const QString& path, const QImage& face) {
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !face.save(&buffer, "PNG")) {
        std::fprintf(stderr, "panel_face_maker: cannot encode %s\n", qPrintable(path));
        return false;
    }
    try {
        fareboard::writeWholeFile(path, png);
    } catch (const fareboard::AppError& error) {
        std::fprintf(stderr, "panel_face_maker: cannot write %s (error %d)\n", qPrintable(path),
                     error.code());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: panel_face_maker FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const fareboard::BuiltInFaceFile& face : fareboard::builtInFaceFiles()) {
        const QImage picture = fareboard::drawPanelPicture(face.light);
        if (!writeFace(folder.filePath(face.name), picture)) {
            return 1;
        }
    }
    return 0;
}
