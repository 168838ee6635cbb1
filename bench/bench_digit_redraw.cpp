// Redraw of the 40 fare cells: every cell takes a new value and the cells are painted into an
// image, as one board refresh does. Prints the time per refresh as a share of a 60 Hz frame.
#include "BenchTable.h"
#include "board/BoardChoosers.h"
#include "board/M_Degit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <vector>

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    fareboard::BoardChoosers choosers; // no cell opens its dialog here
    QWidget board;
    board.resize(596, 244);
    std::vector<fareboard::M_Degit*> cells;
    for (int n = 0; n < 40; ++n) {
        auto* cell = new fareboard::M_Degit(choosers, &board);
        cell->move(129 + (n % 8) * 56, 47 + (n / 8) * 39);
        cell->ResetDegit(false);
        cells.push_back(cell);
    }
    QImage image(board.size() * 2, QImage::Format_RGB32);

    auto refresh = [&](int round, qreal ratio) {
        for (int n = 0; n < 40; ++n) {
            cells[size_t(n)]->setValue(((round + n) * 37) % 2000);
        }
        image.setDevicePixelRatio(ratio);
        QPainter painter(&image);
        for (fareboard::M_Degit* cell : cells) {
            cell->render(&painter, cell->pos());
        }
    };

    for (const qreal ratio : {1.0, 2.0}) {
        const int rounds = 300;
        refresh(0, ratio); // warm the glyph cache
        QElapsedTimer timer;
        timer.start();
        for (int round = 1; round <= rounds; ++round) {
            refresh(round, ratio);
        }
        const double perRefreshMs = double(timer.nsecsElapsed()) / 1e6 / rounds;
        fareboard::bench::printRow("redraw of the 40 fare cells at pixel ratio " +
                                       std::to_string(int(ratio)),
                                   perRefreshMs, "ms", "a 60 Hz frame", kFrameMs);
    }
    return 0;
}
