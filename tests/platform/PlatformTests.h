#pragma once

#include <QObject>

#include <memory>

namespace fareboard::test {

// The test classes of the platform layer, run one after another by main.cpp.
std::unique_ptr<QObject> makeShiftJisTest();

} // namespace fareboard::test
