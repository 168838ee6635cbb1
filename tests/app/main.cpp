/*
 * Runs two tests in one program, handing their factory functions to runTests while one
 * QApplication lives around them.
 */
#include "support/TestRunner.h"

#include <QApplication>

namespace fareboard::test {
std::unique_ptr<QObject> makeBoardSystemTest();
std::unique_ptr<QObject> makeSettingsFileTest();
} // namespace fareboard::test

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    using namespace fareboard::test;
    return runTests(argc, argv, {makeBoardSystemTest, makeSettingsFileTest});
}
