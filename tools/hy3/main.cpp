#include "Hy3Tool.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QFile out;
    QFile err;
    out.open(stdout, QIODevice::WriteOnly);
    err.open(stderr, QIODevice::WriteOnly);
    fareboard::hy3::Hy3Tool tool(out, err);
    return tool.run(app.arguments().mid(1));
}
