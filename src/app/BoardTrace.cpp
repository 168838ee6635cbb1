// The board trace: what the board shows, printed as a line whenever it changes.
#include "app/BoardTrace.h"

#include "board/ChimeiCtl_E.h"
#include "board/Form1.h"
#include "board/M_Degit.h"

#include <QStringList>

#include <cstdio>

namespace fareboard {

namespace {

constexpr int kFareCells = 40;
// Often enough to see every stop of a route stepped by hand; a blocking wait (the lamp test)
// only delays the next look.
constexpr int kPollMs = 50;

} // namespace

void BoardTrace::traceBoard(Form1& board) {
    if (qEnvironmentVariableIsSet("FAREBOARD_BOARD_TRACE")) {
        new BoardTrace(board);
    }
}

QString BoardTrace::boardLine(Form1& board) {
    QStringList cells;
    for (int cell = 1; cell <= kFareCells; ++cell) {
        cells.append(board.Degit(cell).litText());
    }
    return QStringLiteral("board ") + board.ChimeiCtl().shownName() + u'\t' + cells.join(u'|');
}

BoardTrace::BoardTrace(Form1& board) : QObject(&board), m_board(board) {
    connect(&m_poll, &QTimer::timeout, this, &BoardTrace::printWhenChanged);
    m_poll.start(kPollMs);
}

void BoardTrace::printWhenChanged() {
    QString line = boardLine(m_board);
    if (line == m_printed) {
        return;
    }
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
    m_printed = std::move(line);
}

} // namespace fareboard
