#pragma once

#include <QObject>

#include <initializer_list>
#include <memory>

namespace fareboard::test {

using TestFactory = std::unique_ptr<QObject> (*)();

// Runs the test classes of one subsystem's executable one after another, under the
// application object the caller made; returns 0 when every class passed.
int runTests(int argc, char** argv, std::initializer_list<TestFactory> factories);

} // namespace fareboard::test
