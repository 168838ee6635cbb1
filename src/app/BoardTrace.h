// The board trace: what the board shows, printed for scripts that follow a session.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace fareboard {

class Form1;

// With FAREBOARD_BOARD_TRACE set, what the board shows is printed on the standard output each
// time it changes: "board <stop name>\t<cell 1>|<cell 2>|…|<cell 40>", the lit texts of the fare
// cells. A test that starts the program as a separate process (the installed program) reads the
// board back this way. Nothing at all without it.
class BoardTrace : public QObject {
    Q_OBJECT
public:
    static void traceBoard(Form1& board);

    // The board's line as printed.
    static QString boardLine(Form1& board);

private:
    explicit BoardTrace(Form1& board);
    void printWhenChanged();

    Form1& m_board;
    QTimer m_poll;
    QString m_printed;
};

} // namespace fareboard
