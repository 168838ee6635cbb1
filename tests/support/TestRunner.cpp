/*
 * Makes, runs and destroys one test class at a time, then turns the summed failures into exit code
 * 0 or 1.
 */
#include "support/TestRunner.h"

#include <QTest>

namespace fareboard::test {

int runTests(int argc, char** argv, std::initializer_list<TestFactory> factories) {
    int failures = 0;
    for (const TestFactory make : factories) {
        const std::unique_ptr<QObject> test = make();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}

} // namespace fareboard::test
