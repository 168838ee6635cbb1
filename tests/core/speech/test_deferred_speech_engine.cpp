// The announcements' engine is made at the first announcement, or prepared in the background
// before it, not at the panel's load.
#include "core/speech/DeferredSpeechEngine.h"
#include "support/CallLog.h"
#include "support/FakeSpeechEngine.h"
#include "support/TestMain.h"

#include <QTest>

#include <thread>

namespace fareboard::test {

namespace {

// Makes recording engines, or none when told to fail; counts what it was asked.
struct Maker {
    CallLog log;
    int made = 0;
    bool fails = false;
    FakeSpeechEngine* last = nullptr;

    SpeechEngineFactory factory() {
        return [this]() -> std::unique_ptr<SpeechEngine> {
            ++made;
            if (fails) {
                return nullptr;
            }
            auto engine = std::make_unique<FakeSpeechEngine>(&log);
            last = engine.get();
            return engine;
        };
    }
};

} // namespace

class DeferredSpeechEngineTest : public QObject {
    Q_OBJECT

private slots:
    void madeOnceAtTheFirstSpeech() {
        Maker maker;
        const std::unique_ptr<SpeechEngine> engine =
            deferredSpeechFactory(maker.factory(), [] { return true; })();
        QVERIFY(engine);
        engine->stop();
        QCOMPARE(engine->state(), 0);
        QCOMPARE(maker.made, 0);
        engine->speak(QStringLiteral("次は、本町です。"));
        engine->speak(QStringLiteral("次は、終点、中央公園です。"));
        engine->stop();
        QCOMPARE(maker.made, 1);
        QCOMPARE(maker.log.entries(),
                 QStringList({QStringLiteral("speak 次は、本町です。"), QStringLiteral("state"),
                              QStringLiteral("speak 次は、終点、中央公園です。"),
                              QStringLiteral("state"), QStringLiteral("stop")}));
    }

    // A readings list given before the engine is made reaches it when it is; later ones at once.
    void theReadingsReachTheEngine() {
        Maker maker;
        DeferredSpeechEngine engine(maker.factory());
        auto first = std::make_shared<const ReadingsList>(
            ReadingsList::parse(QByteArrayLiteral("御崎,みさき\n")));
        engine.setReadings(first);
        QCOMPARE(maker.made, 0);
        engine.speak(QStringLiteral("次は、御崎です。"));
        QCOMPARE(maker.last->readings(), first);
        auto second = std::make_shared<const ReadingsList>();
        engine.setReadings(second);
        QCOMPARE(maker.last->readings(), second);
    }

    void theDialogMakesTheEngineToo() {
        Maker maker;
        DeferredSpeechEngine engine(maker.factory());
        engine.adjustmentDialog(nullptr, QStringLiteral("音声の調節"));
        QCOMPARE(maker.made, 1);
        QCOMPARE(maker.log.entries(), QStringList({QStringLiteral("dialog 音声の調節")}));
    }

    // Prepared, the engine is made and prepared on a thread of its own; what needs it then
    // waits for it, and finds the readings given meanwhile.
    void preparesOnAThreadOfItsOwn() {
        CallLog log;
        FakeSpeechEngine* made = nullptr;
        std::thread::id madeOn;
        int makes = 0;
        DeferredSpeechEngine engine([&]() -> std::unique_ptr<SpeechEngine> {
            ++makes;
            madeOn = std::this_thread::get_id();
            auto fake = std::make_unique<FakeSpeechEngine>(&log);
            made = fake.get();
            return fake;
        });
        engine.prepare();
        engine.prepare();
        auto list = std::make_shared<const ReadingsList>(
            ReadingsList::parse(QByteArrayLiteral("御崎,みさき\n")));
        engine.setReadings(list);
        engine.speak(QStringLiteral("次は、御崎です。"));
        engine.prepare();
        QCOMPARE(makes, 1);
        QVERIFY(madeOn != std::this_thread::get_id());
        QCOMPARE(made->prepares(), 1);
        QCOMPARE(made->readings(), list);
        QCOMPARE(log.entries(),
                 QStringList({QStringLiteral("speak 次は、御崎です。"), QStringLiteral("state")}));
    }

    // An engine that cannot be made speaks nothing and says so, asked once only, whether it
    // was made at the first speech or prepared.
    void anEngineThatCannotBeMadeCannotStartSpeech_data() {
        QTest::addColumn<bool>("prepared");
        QTest::newRow("made at the first speech") << false;
        QTest::newRow("prepared") << true;
    }
    void anEngineThatCannotBeMadeCannotStartSpeech() {
        QFETCH(bool, prepared);
        Maker maker;
        maker.fails = true;
        DeferredSpeechEngine engine(maker.factory());
        if (prepared) {
            engine.prepare();
        }
        engine.speak(QStringLiteral("次は、本町です。"));
        QCOMPARE(engine.state(), -1);
        engine.stop();
        engine.adjustmentDialog(nullptr, QStringLiteral("音声の調節"));
        engine.speak(QStringLiteral("次は、本町です。"));
        QCOMPARE(engine.state(), -1);
        QCOMPARE(maker.made, 1);
    }

    void noEngineWhenItCouldNeverStart() {
        Maker maker;
        QVERIFY(!deferredSpeechFactory(maker.factory(), [] { return false; })());
        QCOMPARE(maker.made, 0);
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::DeferredSpeechEngineTest)

#include "test_deferred_speech_engine.moc"
