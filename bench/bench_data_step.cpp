// A data step as the driver makes it: a click on "データ送り" or "データ戻し" until the board
// window is drawn again with its 40 fare cells and the stop name. Prints the time per step as
// a share of a 60 Hz frame.
#include "BenchTable.h"
#include "board/Backlight.h"
#include "board/BoardChoosers.h"
#include "board/Form1.h"
#include "core/fares/DataIo.h"
#include "core/platform/EventLoopQuit.h"
#include "core/platform/Sleeper.h"
#include "core/platform/SystemClock.h"
#include "core/settings/OptionsModel.h"
#include "core/sound/SoundPlayer.h"
#include "core/speech/Announcements.h"
#include "core/ticket/TicketDrawing.h"
#include "operation/frmCtl.h"
#include "platform/QtMessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

// The lamp test of the route setting is not what is measured.
class NoWaitSleeper : public fareboard::Sleeper {
public:
    void sleep(int) override {}
};

QAbstractButton& button(QWidget& panel, const QString& name) {
    auto* found = panel.findChild<QAbstractButton*>(name);
    if (!found) {
        qFatal("no control %s", qPrintable(name));
    }
    return *found;
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    using namespace fareboard;
    BoardChoosers choosers;
    SystemClock clock;
    QtMessageBoxes boxes;
    NoWaitSleeper sleeper;
    SilentSoundPlayer sound;
    NoAnnouncements announcements;
    BlankTicketDrawing ticket;
    EventLoopQuit programEnd;
    Form1 board(choosers, clock);
    OptionsModel options(clock.now().date());
    Backlight backlight(board, boxes, options);
    DataIo dataIo;
    frmCtl panel(board, options, dataIo,
                 {boxes, sleeper, clock, choosers, sound, announcements, ticket, programEnd},
                 backlight, QStringLiteral("bench"));
    options.setFareFolder(QStringLiteral(FAREBOARD_SAMPLES));
    board.show();
    panel.show();
    for (const char* key : {"CommandButton1(10)", "CommandButton1(1)", "CommandButton1(2)",
                            "CommandButton1(11)", "CommandButton1(1)", "Command1(1)"}) {
        button(panel, QLatin1String(key)).click();
    }
    if (dataIo.RowCount() < 2) {
        qFatal("route 12 did not load from %s", FAREBOARD_SAMPLES);
    }

    // Forward to the last stop, then back to the first, and so on.
    int direction = 1;
    auto step = [&] {
        const int16_t row = dataIo.CurRow();
        if ((direction == 1 && row == dataIo.RowCount() - 1) || (direction == 0 && row == 0)) {
            direction = 1 - direction;
        }
        button(panel, QStringLiteral("Command2(%1)").arg(direction)).click();
        board.repaint();
    };

    for (int warm = 0; warm < 20; ++warm) {
        step();
    }
    const int rounds = 300;
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < rounds; ++round) {
        step();
    }
    const double perStepMs = double(timer.nsecsElapsed()) / 1e6 / rounds;
    fareboard::bench::printRow("a data step, click to the board drawn", perStepMs, "ms",
                               "a 60 Hz frame", kFrameMs);
    return 0;
}
