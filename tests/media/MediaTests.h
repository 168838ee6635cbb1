#pragma once

#include <QObject>

#include <memory>

namespace fareboard::test {

// The test classes of the media subsystem, run one after another by main.cpp.
std::unique_ptr<QObject> makeSeirikenNumSetTest();
std::unique_ptr<QObject> makeBacklightTest();

} // namespace fareboard::test
