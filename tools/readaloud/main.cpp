// readaloud: says how the announcements read a text or a route's broadcast file, so a route
// can be checked before it is driven.
#include "ReadAloud.h"

#include <QCoreApplication>
#include <QFile>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        return 1;
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    return fareboard::readaloud::run(arguments, in, out, err,
                                     fareboard::readaloud::ReadAloudSetup::forThisProgram());
}
