/*
 * Runs the platform tests in one process; they are passed as factories, so no test exists before
 * the QApplication does.
 */
#include "PlatformTests.h"
#include "support/TestRunner.h"

#include <QApplication>

int main(int argc, char** argv) {
    // The choosers' tests open real dialogs.
    QApplication app(argc, argv);
    using namespace fareboard::test;
    return runTests(argc, argv,
                    {makeShiftJisTest, makeQNT4ResTest, makeInt16Test, makeFileAccessTest,
                     makeChoosersTest, makeWholeFileWriteTest});
}
