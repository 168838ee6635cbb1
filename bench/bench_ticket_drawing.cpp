// The ticket preview's share of a data step: the bar-code sample plug-in read from its file and
// drawn with its two bar codes, as the panel does at every step. Prints the time per ticket as
// a share of a 60 Hz frame, at the pixel ratios 1 and 2.
#include "BenchTable.h"
#include "core/ticket/mdlSeiriken.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <string>

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    using namespace fareboard;
    const QString path = QStringLiteral(FAREBOARD_SAMPLES "/plugins/barcode.4SP");
    PlgInfo info;
    if (mdlSeiriken::QN4_GetPlgInfo(path, info) == 0) {
        qFatal("%s is not a plug-in", qPrintable(path));
    }
    for (const int ratio : {1, 2}) {
        QImage surface(info.PrevWidth * ratio, info.PrevHeight * ratio, QImage::Format_RGB32);
        surface.setDevicePixelRatio(ratio);
        int16_t ticket = 1;
        const auto drawOne = [&] {
            surface.fill(Qt::white);
            mdlSeiriken::QN4_DrawSeiriken(path, surface, QStringLiteral("市民病院前"),
                                          QStringLiteral("04-01-2024"), QStringLiteral("09:05:30"),
                                          12, ticket, ticket, 1);
            ticket = int16_t(ticket % 99 + 1);
        };
        for (int warm = 0; warm < 20; ++warm) {
            drawOne();
        }
        const int rounds = 300;
        QElapsedTimer timer;
        timer.start();
        for (int round = 0; round < rounds; ++round) {
            drawOne();
        }
        const double perTicketMs = double(timer.nsecsElapsed()) / 1e6 / rounds;
        fareboard::bench::printRow("bar-code ticket read and drawn at pixel ratio " +
                                       std::to_string(ratio),
                                   perTicketMs, "ms", "a 60 Hz frame", kFrameMs);
    }
    return 0;
}
