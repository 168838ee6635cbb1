#include "app/BoardSystem.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    fareboard::BoardSystem system;
    system.start();
    return app.exec();
}
