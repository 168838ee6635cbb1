/*
 * Creates the single QApplication that the widget tests need, then passes the test factories to
 * runTests, whose result becomes the exit code.
 */
#include "OperationTests.h"
#include "support/TestRunner.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    using namespace fareboard::test;
    return runTests(argc, argv,
                    {makeFareFileFormatTest, makeDataIoTest, makeBoardRefreshTest,
                     makeFrmCtlRouteTest, makeFrmCtlBoardTest, makeFrmCtlLifecycleTest,
                     makeFrmCtlWindowTest});
}
