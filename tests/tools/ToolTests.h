#pragma once

#include <QObject>

#include <memory>

namespace fareboard::test {

// The test classes of the data tools, run one after another by main.cpp.
std::unique_ptr<QObject> makeCsvReaderTest();
std::unique_ptr<QObject> makeFareCsvTest();
std::unique_ptr<QObject> makeHy3ToolTest();
std::unique_ptr<QObject> makeBroadcastFileTest();
std::unique_ptr<QObject> makeSamplesTest();

} // namespace fareboard::test
