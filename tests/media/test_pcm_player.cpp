// Tests of PcmPlayer: samples from memory played into fake sinks as they are appended.
#include "SpeechFixtures.h"
#include "media/PcmPlayer.h"
#include "support/TestMain.h"

#include <QTest>

#include <gst/gst.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace fareboard::test {

namespace {

constexpr int kRate = 22050;
// Buffers reach the sink at the pace they play, as into a sound card; or at once.
const QString kRealTimeSink = QStringLiteral("fakesink sync=true");
const QString kFastSink = QStringLiteral("fakesink sync=false");

// A sawtooth of the given length: loud from its first sample.
std::vector<int16_t> tone(int milliseconds) {
    std::vector<int16_t> samples(size_t(kRate) * size_t(milliseconds) / 1000);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = int16_t(int(i % 100) * 300 - 15000);
    }
    return samples;
}

} // namespace

class PcmPlayerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (!gst_init_check(nullptr, nullptr, nullptr)) {
            QSKIP("GStreamer cannot start");
        }
        for (const char* element : {"appsrc", "audioconvert", "audioresample", "fakesink"}) {
            GstElementFactory* factory = gst_element_factory_find(element);
            if (!factory) {
                QSKIP(qPrintable(QStringLiteral("GStreamer has no %1 here").arg(element)));
            }
            gst_object_unref(factory);
        }
    }

    void cleanup() {
        m_player.reset();
        m_watch.reset();
    }

    // A sound plays from its first run on, while the rest is still to come, and ends once it
    // is finished and played.
    void playsEachRunAsItComes() {
        QVERIFY(open(kRealTimeSink));
        QVERIFY(m_player->append(tone(500)));
        QTRY_VERIFY(m_watch.buffers() > 0);
        QVERIFY(m_player->append(tone(500)));
        QTest::qWait(700);
        QVERIFY(!m_watch.ended());
        QVERIFY(m_player->finish());
        QTRY_VERIFY(m_watch.ended());
        QCOMPARE(m_watch.milliseconds(), 1000);
    }

    // After an end, or a stop, what is appended is a new sound from its start: the player
    // plays sound after sound on the same sink.
    void aNewSoundAfterAnEndOrAStop() {
        QVERIFY(open(kRealTimeSink));
        for (int round = 0; round < 3; ++round) {
            m_watch.reset();
            QVERIFY(m_player->append(tone(200)));
            QVERIFY(m_player->finish());
            QTRY_VERIFY(m_watch.ended());
            QCOMPARE(m_watch.milliseconds(), 200);
        }
        m_watch.reset();
        QVERIFY(m_player->append(tone(3000)));
        QTRY_VERIFY(m_watch.milliseconds() > 200);
        m_player->stop();
        const int buffers = m_watch.buffers();
        QTest::qWait(300);
        QCOMPARE(m_watch.buffers(), buffers);
        m_watch.reset();
        QVERIFY(m_player->append(tone(300)));
        QVERIFY(m_player->finish());
        QTRY_VERIFY(m_watch.ended());
        QCOMPARE(m_watch.milliseconds(), 300);
    }

    // A sound too short for a sound server to start its stream on is followed by silence,
    // which plays but is no part of the sound; an empty run starts nothing.
    void aShortSoundIsToldAsItIs() {
        QVERIFY(open(kFastSink));
        QVERIFY(m_player->append({}));
        QVERIFY(m_player->finish());
        QTest::qWait(100);
        QCOMPARE(m_watch.buffers(), 0);
        QVERIFY(!m_watch.ended());
        QVERIFY(m_player->append(tone(20)));
        QVERIFY(m_player->finish());
        QTRY_VERIFY(m_watch.ended());
        QCOMPARE(m_watch.milliseconds(), 20);
    }

    // Warming up plays silence that no one is told of, and the first sound after it plays
    // whole from its start.
    void warmingUpPlaysNothingOfASound() {
        QVERIFY(open(kRealTimeSink));
        m_player->warmUp();
        QTest::qWait(100);
        QCOMPARE(m_watch.buffers(), 0);
        QVERIFY(!m_watch.ended());
        QVERIFY(m_player->append(tone(300)));
        QVERIFY(m_player->finish());
        QTRY_VERIFY(m_watch.ended());
        QCOMPARE(m_watch.milliseconds(), 300);
    }

private:
    bool open(const QString& sink) {
        m_player = PcmPlayer::open(sink, kRate);
        if (m_player) {
            m_player->setObserver(m_watch.observer());
        }
        return m_player != nullptr;
    }

    SinkWatch m_watch;
    std::unique_ptr<PcmPlayer> m_player;
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::PcmPlayerTest)
#include "test_pcm_player.moc"
