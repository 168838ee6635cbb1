// Tests of EspeakSynthesizer: Japanese kana synthesised for real.
#include "SpeechFixtures.h"
#include "core/speech/EspeakSynthesizer.h"
#include "core/speech/MecabReader.h"
#include "core/speech/SpeechDictionaries.h"
#include "core/speech/SpeechSound.h"
#include "core/speech/SpeechText.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QCoreApplication>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

namespace fareboard::test {

namespace {

// Runs the real espeak-ng on Japanese text and judges what comes out by measuring it, not against
// stored audio. An announcement passes through the reader's kana reading and espeakInput before
// the synthesizer turns it into samples or phonemes. Samples are reduced to length, loudness,
// clipping and pitch, and the tests compare those within margins. One reader and one synthesizer
// are opened before the tests and shared by them, so a setting that stuck in the engine would show
// in a later synthesis.
const QString kAnnouncement =
    QStringLiteral("次は、市役所前です。お降りの方はお近くのボタンを押してください。");

struct Loudness {
    double seconds = 0;
    double rms = 0;
    double clipped = 0; // share of samples at full scale
};

// Takes mono samples: the length is the sample count over the rate, so 44100 samples at 22050 make
// 2 seconds.
Loudness loudness(const std::vector<int16_t>& samples, int rate) {
    Loudness l;
    l.seconds = double(samples.size()) / rate;
    double sum = 0;
    size_t full = 0;
    for (const int16_t s : samples) {
        sum += double(s) * s;
        // Both ends of the range count as full scale: 32767 itself, and -32768, whose magnitude
        // 32768 fits an int but not an int16_t.
        full += std::abs(int(s)) >= 32767 ? 1 : 0;
    }
    // Without samples both divisions would be 0/0, and a NaN fails every comparison; the zeros
    // stay instead.
    if (!samples.empty()) {
        l.rms = std::sqrt(sum / double(samples.size()));
        l.clipped = double(full) / double(samples.size());
    }
    return l;
}

// The mean fundamental frequency of the loud parts, by autocorrelation over 60–400 Hz.
double pitch(const std::vector<int16_t>& samples, int rate) {
    constexpr size_t kFrame = 1024;
    double sum = 0;
    int frames = 0;
    // Frames overlap by half: they start at 0, 512, 1024 and so on. The bound adds to start rather
    // than subtracting from the size, which would wrap around for fewer than 1024 samples.
    for (size_t start = 0; start + kFrame < samples.size(); start += kFrame / 2) {
        double energy = 0;
        for (size_t i = 0; i < kFrame; ++i) {
            energy += double(samples[start + i]) * samples[start + i];
        }
        // The mean square of 1e6 is an RMS of 1000; quieter frames, such as pauses, have no pitch
        // worth averaging in.
        if (energy / kFrame < 1e6) {
            continue;
        }
        int best = 0;
        double bestScore = 0;
        // A lag is a period in samples, so the highest pitch comes first: at 22050 Hz the lags run
        // from 55 to 367.
        for (int lag = rate / 400; lag <= rate / 60; ++lag) {
            double score = 0;
            // Longer lags sum fewer products, 969 at lag 55 but 657 at 367. That favours the
            // period itself over its multiples, which match a steady tone just as well.
            for (size_t i = 0; i + size_t(lag) < kFrame; ++i) {
                score += double(samples[start + i]) * samples[start + i + size_t(lag)];
            }
            if (score > bestScore) {
                bestScore = score;
                best = lag;
            }
        }
        if (best > 0) {
            // The period turned back into a frequency: a best lag of 110 at 22050 Hz gives about
            // 200 Hz.
            sum += double(rate) / best;
            ++frames;
        }
    }
    return frames > 0 ? sum / frames : 0;
}

} // namespace

// espeak-ng for real, synthesising to memory what MeCab read.
class EspeakSynthesizerTest : public QObject {
    Q_OBJECT

private slots:
    // A skip here skips the whole class, so the tests can use both members without checking them
    // for null.
    void initTestCase() {
        if (const QString missing = missingSpeechPackage(); !missing.isEmpty()) {
            QSKIP(qPrintable(missing + QStringLiteral(" is not installed")));
        }
        m_reader = MecabReader::open(systemDictionaryFolder(),
                                     busWordsDictionary(QCoreApplication::applicationDirPath()));
        m_synthesizer = EspeakSynthesizer::open();
        QVERIFY(m_reader);
        QVERIFY(m_synthesizer);
    }

    void listsTheJapaneseVoiceAndTheVariants() {
        const auto& voices = m_synthesizer->voices();
        QVERIFY(!voices.empty());
        QVERIFY(std::any_of(voices.begin(), voices.end(),
                            [](const EspeakVoice& v) { return v.name == u"Japanese"; }));
        for (const EspeakVoice& voice : voices) {
            // MBROLA voices need voice databases that are installed separately, so none may be
            // offered.
            QVERIFY2(!voice.name.contains(u"mbrola"), qPrintable(voice.name));
        }
        const auto& variants = m_synthesizer->variants();
        QVERIFY(variants.size() > 10);
        QVERIFY(std::any_of(variants.begin(), variants.end(),
                            [](const EspeakVoice& v) { return v.file == u"f2"; }));
    }

    void synthesisesAnAnnouncement() {
        const auto samples = synthesize(kAnnouncement, VoiceSettings{});
        QVERIFY(samples);
        QCOMPARE(m_synthesizer->sampleRate(), 22050);
        const Loudness l = loudness(*samples, m_synthesizer->sampleRate());
        // Wide bounds that catch a truncated or dragging sentence without depending on the exact
        // speaking rate.
        QVERIFY2(l.seconds > 2 && l.seconds < 8, qPrintable(QString::number(l.seconds)));
        QVERIFY2(l.rms > 1000, qPrintable(QString::number(l.rms)));
        QVERIFY2(l.clipped < 0.001, qPrintable(QString::number(l.clipped)));
    }

    // Each announcement is spoken sound by sound: espeak-ng switches to English only to
    // spell out a character it cannot read ("Chinese letter"), which must never happen.
    void spellsNothingOut_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("announcement") << kAnnouncement;
        QTest::newRow("ticket and change")
            << "整理券をお取りください。両替は停車中にお願いします。";
        QTest::newRow("stop and fare") << "次は、中央停留所です。運賃は２３０円です。";
        QTest::newRow("letters, signs, small kana")
            << "ＪＲ線・ＩＣカード（北口）ァー、ンー、ヶ所、100％";
        QTest::newRow("unknown kanji") << "𠮷野家の㐂";
    }
    void spellsNothingOut() {
        QFETCH(QString, text);
        const auto phonemes =
            m_synthesizer->phonemes(espeakInput(m_reader->reading(text)), VoiceSettings{});
        QVERIFY(phonemes);
        // An empty phoneme string would pass the next check without proving anything.
        QVERIFY(!phonemes->isEmpty());
        QVERIFY2(!phonemes->contains(u"(en)"), qPrintable(*phonemes));
    }

    void readsRyuAsRyu() {
        const auto phonemes = m_synthesizer->phonemes(
            espeakInput(m_reader->reading(QStringLiteral("停留所"))), VoiceSettings{});
        QVERIFY(phonemes);
        // The small ゅ must join its consonant in one sound; the second check rules out a "ja"
        // sound in the word.
        QVERIFY2(phonemes->contains(u"r`_ju:"), qPrintable(*phonemes));
        QVERIFY2(!phonemes->contains(u"_ja"), qPrintable(*phonemes));
    }

    // The settings reach the voice: a faster rate is shorter, a lower volume quieter, a female
    // variant higher; and the plain voice comes back after them. (espeak-ng varies a few
    // samples from one synthesis to the next, so sounds are compared by measure.)
    void appliesTheSettings() {
        const VoiceSettings plain;
        VoiceSettings fast;
        fast.rate = 350;
        VoiceSettings quiet;
        quiet.volume = 30;
        VoiceSettings female;
        female.variant = QStringLiteral("f2");
        const int rate = m_synthesizer->sampleRate();
        const auto normal = synthesize(kAnnouncement, plain);
        QVERIFY(normal);
        const Loudness base = loudness(*normal, rate);
        const double basePitch = pitch(*normal, rate);
        QVERIFY(loudness(*synthesize(kAnnouncement, fast), rate).seconds < base.seconds * 0.7);
        QVERIFY(loudness(*synthesize(kAnnouncement, quiet), rate).rms < base.rms * 0.5);
        const double femalePitch = pitch(*synthesize(kAnnouncement, female), rate);
        QVERIFY2(femalePitch > basePitch * 1.2,
                 qPrintable(QStringLiteral("%1 Hz against %2 Hz").arg(femalePitch).arg(basePitch)));
        // Spoken last on purpose: after the fast, quiet and female settings, the same synthesizer
        // must return to the first length within 5% and the first pitch within 10%.
        const auto again = synthesize(kAnnouncement, plain);
        QVERIFY(std::abs(loudness(*again, rate).seconds - base.seconds) < base.seconds * 0.05);
        QVERIFY(std::abs(pitch(*again, rate) - basePitch) < basePitch * 0.1);
    }

    // Unknown names and numbers out of range are handled differently: an unknown voice becomes the
    // first one listed, an unknown variant becomes none, and each number moves to its nearest
    // limit, such as a pitch of -5 to kMinPitch.
    void bringsSettingsWithinWhatItOffers() {
        VoiceSettings odd;
        odd.voice = QStringLiteral("Klingon");
        odd.variant = QStringLiteral("nonexistent");
        odd.rate = 10000;
        odd.pitch = -5;
        odd.volume = 999;
        const VoiceSettings applied = m_synthesizer->effective(odd);
        QCOMPARE(applied.voice, m_synthesizer->voices().front().file);
        QCOMPARE(applied.variant, QString());
        QCOMPARE(applied.rate, VoiceSettings::kMaxRate);
        QCOMPARE(applied.pitch, VoiceSettings::kMinPitch);
        QCOMPARE(applied.volume, VoiceSettings::kMaxVolume);
        // The raw settings go in here, not the applied ones, so synthesis has to cope with them
        // itself.
        QVERIFY(synthesize(kAnnouncement, odd));
    }

    // The samples come in runs as they are made, the first long before the sentence's end;
    // taken from the first sound on, they lose only the silence espeak-ng puts before it. A
    // sink that refuses ends the synthesis.
    void handsTheSamplesOverAsTheyAreMade() {
        const QString input = espeakInput(m_reader->reading(kAnnouncement));
        std::vector<size_t> runs;
        std::vector<int16_t> streamed;
        QVERIFY(
            m_synthesizer->synthesize(input, VoiceSettings{}, [&](std::span<const int16_t> run) {
                runs.push_back(run.size());
                streamed.insert(streamed.end(), run.begin(), run.end());
                // True asks for the next run; the last part of this test shows what false does.
                return true;
            }));
        QVERIFY2(runs.size() > 5, qPrintable(QString::number(runs.size())));
        // The first run must hold less than a tenth of the samples; one large run at the end would
        // fail this.
        QVERIFY(runs.front() * 10 < streamed.size());
        // The index of the first non-zero sample, which is also the number of silent ones before
        // it. It is at most the size, so the unsigned subtraction below can't wrap.
        const auto leading = size_t(
            std::find_if(streamed.begin(), streamed.end(), [](int16_t v) { return v != 0; }) -
            streamed.begin());
        // If there were no silence, the comparison with the trimmed samples would show nothing.
        QVERIFY2(leading > 0, "no silence before the first word");
        std::vector<int16_t> sounding;
        QVERIFY(m_synthesizer->synthesize(input, VoiceSettings{},
                                          fromFirstSound(appendingTo(sounding))));
        QVERIFY(!sounding.empty());
        QVERIFY(sounding.front() != 0);
        const auto rate = size_t(m_synthesizer->sampleRate());
        // The two syntheses may differ by a twentieth of a second, about 1102 samples at 22050 Hz,
        // because their lengths vary slightly between runs.
        QVERIFY(std::abs(double(streamed.size() - leading) - double(sounding.size())) <
                double(rate) / 20);
        int calls = 0;
        QVERIFY(!m_synthesizer->synthesize(input, VoiceSettings{}, [&](std::span<const int16_t>) {
            ++calls;
            return false;
        }));
        // Refusing the first run makes synthesize return false, and the sink isn't called again.
        QCOMPARE(calls, 1);
    }

    void emptyTextGivesNoSamples() {
        const auto samples = m_synthesizer->synthesize(QString(), VoiceSettings{});
        // Empty text is a success with nothing to play: the optional holds a value, unlike after a
        // failure, and the vector inside is empty.
        QVERIFY(samples);
        QVERIFY(samples->empty());
    }

    void noSynthesizerWithoutItsData() {
        const TempFolder empty;
        QVERIFY(!EspeakSynthesizer::open(empty.folder()));
    }

private:
    // The path shared by the sound tests, from written text to samples; the settings go on
    // unchanged, and the optional is empty when synthesis fails.
    std::optional<std::vector<int16_t>> synthesize(const QString& text,
                                                   const VoiceSettings& settings) {
        return m_synthesizer->synthesize(espeakInput(m_reader->reading(text)), settings);
    }

    std::unique_ptr<MecabReader> m_reader;
    std::unique_ptr<EspeakSynthesizer> m_synthesizer;
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::EspeakSynthesizerTest)
#include "test_espeak_synthesizer.moc"
