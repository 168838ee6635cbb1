#pragma once

#include <QObject>

#include <memory>

namespace fareboard::test {

// The test classes of the platform layer, run one after another by main.cpp.
std::unique_ptr<QObject> makeShiftJisTest();
std::unique_ptr<QObject> makeQNT4ResTest();
std::unique_ptr<QObject> makeInt16Test();
std::unique_ptr<QObject> makeFileAccessTest();
std::unique_ptr<QObject> makeChoosersTest();
std::unique_ptr<QObject> makeWholeFileWriteTest();

} // namespace fareboard::test
