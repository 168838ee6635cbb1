#include "ToolTests.h"

#include <QCoreApplication>
#include <QTest>

#include <functional>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    using namespace fareboard::test;
    const std::vector<std::function<std::unique_ptr<QObject>()>> factories{
        makeCsvReaderTest, makeFareCsvTest, makeHy3ToolTest, makeBroadcastFileTest, makeSamplesTest,
    };
    int failures = 0;
    for (const auto& make : factories) {
        const std::unique_ptr<QObject> test = make();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
