#pragma once

#include <QObject>

#include <memory>

namespace fareboard::test {

// The test classes of the fare data subsystem, run one after another by main.cpp.
std::unique_ptr<QObject> makeFareFileFormatTest();
std::unique_ptr<QObject> makeDataIoTest();
std::unique_ptr<QObject> makeBoardRefreshTest();
// The control panel's.
std::unique_ptr<QObject> makeFrmCtlRouteTest();
std::unique_ptr<QObject> makeFrmCtlBoardTest();
std::unique_ptr<QObject> makeFrmCtlLifecycleTest();
std::unique_ptr<QObject> makeFrmCtlWindowTest();

} // namespace fareboard::test
