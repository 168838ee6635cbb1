// Tests of MecabReader: texts read into words by the real MeCab and the bus words.
#include "SpeechFixtures.h"
#include "core/speech/MecabReader.h"
#include "core/speech/SpeechDictionaries.h"
#include "support/TestMain.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

namespace fareboard::test {

namespace {

bool hasKanji(const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        if (QChar::script(c) == QChar::Script_Han) {
            return true;
        }
    }
    return false;
}

} // namespace

// MeCab for real: ipadic in UTF-8 with the bus words built in this tree.
class MecabReaderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (const QString missing = missingSpeechPackage(); !missing.isEmpty()) {
            QSKIP(qPrintable(missing + QStringLiteral(" is not installed")));
        }
        const QString busWords = busWordsDictionary(QCoreApplication::applicationDirPath());
        QVERIFY2(!busWords.isEmpty(), "the build makes the bus words");
        m_reader = MecabReader::open(systemDictionaryFolder(), busWords);
        QVERIFY(m_reader);
        QVERIFY(m_reader->hasUserDictionary());
    }

    void readsAnnouncements_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reading");
        QTest::newRow("next stop and the button")
            << "次は、市役所前です。お降りの方はお近くのボタンを押してください。"
            << "ツギワ、シヤクショマエデス。オオリノホーワオチカクノボタンヲオシテクダサイ。";
        QTest::newRow("ticket") << "整理券をお取りください。"
                                << "セイリケンヲオトリクダサイ。";
        QTest::newRow("change") << "両替は停車中にお願いします。"
                                << "リョーガエワテイシャチューニオネガイシマス。";
        QTest::newRow("stop, getting off and on") << "停留所での降車と乗車"
                                                  << "テイリュージョデノコーシャトジョーシャ";
        QTest::newRow("terminus and destination") << "次は終点、駅前行きです。"
                                                  << "ツギワシューテン、エキマエユキデス。";
        QTest::newRow("doors") << "前扉からお降りください。"
                               << "マエトビラカラオオリクダサイ。";
        QTest::newRow("fare in full-width digits") << "運賃は２３０円です。"
                                                   << "ウンチンワニヒャクサンジューエンデス。";
        QTest::newRow("platform number") << "３番のりば"
                                         << "サンバンノリバ";
        QTest::newRow("digit groups") << "１，０００円"
                                      << "センエン";
        QTest::newRow("decimal") << "1.5キロ"
                                 << "イチテンゴキロ";
        QTest::newRow("letters") << "ＪＲ線とＩＣカード"
                                 << "ジェーアールセントアイシーカード";
        QTest::newRow("half-width kana") << "ﾊﾞｽﾀｰﾐﾅﾙ"
                                         << "バスターミナル";
        QTest::newRow("a blank between words") << "市役所前　北口"
                                               << "シヤクショマエ キタグチ";
        // The bus words must not take over the words they are part of.
        QTest::newRow("次は inside a word") << "目次は"
                                            << "モクジワ";
        QTest::newRow("行き as a verb") << "駅へ行きます"
                                        << "エキエイキマス";
    }
    void readsAnnouncements() {
        QFETCH(QString, text);
        QFETCH(QString, reading);
        QCOMPARE(m_reader->reading(text), reading);
    }

    // A word MeCab does not know that is written in kanji: each kanji the dictionary knows
    // alone is read, the rest dropped; none reaches espeak-ng.
    void unknownKanjiNeverPassAsKanji_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("outside the dictionary's kanji") << "𠮷野家の㐂";
        QTest::newRow("extension kanji among known ones") << "𪚲𠀋市";
        QTest::newRow("iteration mark") << "々";
    }
    void unknownKanjiNeverPassAsKanji() {
        QFETCH(QString, text);
        const QString reading = m_reader->reading(text);
        QVERIFY2(!hasKanji(reading), qPrintable(reading));
    }

    void readsUnknownKanjiOneByOne() {
        // 㐂 is no word of ipadic; the 野 after it is read on its own.
        const std::vector<Morpheme> words = m_reader->morphemes(QStringLiteral("㐂"));
        QCOMPARE(words.size(), size_t(1));
        QVERIFY(words.front().pronunciation.isEmpty());
        QCOMPARE(m_reader->reading(QStringLiteral("㐂の")), QStringLiteral("ノ"));
    }

    // Why the bus words exist: without them ipadic reads お降り as "おふり". The reader still
    // works on ipadic alone when the user dictionary is missing or broken.
    void worksWithoutTheBusWords_data() {
        QTest::addColumn<QString>("userDictionary");
        QTest::newRow("missing") << "/nonexistent/BusWords.dic";
        QTest::newRow("not a dictionary") << QFINDTESTDATA("test_mecab_reader.cpp");
    }
    void worksWithoutTheBusWords() {
        QFETCH(QString, userDictionary);
        auto plain = MecabReader::open(systemDictionaryFolder(), userDictionary);
        QVERIFY(plain);
        QVERIFY(!plain->hasUserDictionary());
        QCOMPARE(plain->reading(QStringLiteral("お降りの方")), QStringLiteral("オフリノホー"));
    }

    void noReaderWithoutTheSystemDictionary() {
        QVERIFY(!MecabReader::open(QStringLiteral("/nonexistent"), QString()));
        QVERIFY(!MecabReader::open(QString(), QString()));
        QVERIFY(!MecabReader::open(QCoreApplication::applicationDirPath(), QString()));
    }

private:
    std::unique_ptr<MecabReader> m_reader;
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::MecabReaderTest)
#include "test_mecab_reader.moc"
