/*
 * Creates the application object that widgets need, then hands the six test factories to one
 * runner, whose result is the exit code.
 */
#include "OptionsTests.h"

#include "support/TestRunner.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    using namespace fareboard::test;
    return runTests(argc, argv,
                    {makeOptionPagesTest, makeOptionChoosersTest, makeOptionLayoutTest,
                     makeSetPropTest, makeOptionInfoTest, makeSettingsCodecTest});
}
