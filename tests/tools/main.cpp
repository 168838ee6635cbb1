/*
 * Sets up a Qt application without a GUI and returns what runTests makes of the listed test
 * classes.
 */
#include "ToolTests.h"
#include "support/TestRunner.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    using namespace fareboard::test;
    return runTests(argc, argv,
                    {makeCsvReaderTest, makeFareCsvTest, makeHy3ToolTest, makeBroadcastFileTest,
                     makeSamplesTest});
}
