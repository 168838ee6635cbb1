#include "PlatformTests.h"
#include "support/TestRunner.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    using namespace fareboard::test;
    return runTests(argc, argv,
                    {makeShiftJisTest, makeQNT4ResTest, makeInt16Test, makeFileAccessTest});
}
