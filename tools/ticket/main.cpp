// ticketcheck: tells the author of a ticket plug-in whether the program can use it, and why not.
#include "TicketCheck.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList files = QCoreApplication::arguments();
    files.removeFirst();
    QTextStream out(stdout);
    QTextStream err(stderr);
    return fareboard::ticketcheck::run(files, out, err);
}
