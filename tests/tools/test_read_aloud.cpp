// Tests of readaloud: texts and broadcast files read as the announcements read them.
#include "ReadAloud.h"
#include "ReadAloudMessages.h"
#include "SpeechFixtures.h"
#include "core/platform/ShiftJis.h"
#include "core/sound/WaveFile.h"
#include "core/speech/SpeechDictionaries.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QTest>

namespace fareboard::test {

namespace {

using namespace readaloud;

struct Run {
    int status = -1;
    QString out;
    QString err;
};

ReadAloudSetup testSetup() {
    ReadAloudSetup setup = ReadAloudSetup::forThisProgram();
    // The bus words of this build, as the announcements of a program run from it read.
    setup.userDictionary = busWordsDictionary(QCoreApplication::applicationDirPath());
    setup.voiceFile = QStringLiteral("/nonexistent/speech.ini");
    return setup;
}

Run readAloud(const QStringList& arguments, const QByteArray& input = QByteArray(),
              const ReadAloudSetup& setup = testSetup()) {
    QByteArray inputBytes = input;
    QBuffer in(&inputBytes);
    in.open(QIODevice::ReadOnly);
    Run run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.status = readaloud::run(arguments, in, out, err, setup);
    out.flush();
    err.flush();
    return run;
}

// The kana readaloud gives for one line of text.
QString kanaOf(const QString& text, const QStringList& arguments = {}) {
    const Run run = readAloud(arguments, text.toUtf8() + '\n');
    const QStringList line = run.out.trimmed().split(u'\t');
    return line.size() == 2 ? line[1] : QStringLiteral("(no line: ") + run.out + u')';
}

} // namespace

// readaloud in process: the announcements' reading, with the real MeCab, the bus words and the
// kanji list built in this tree.
class ReadAloudTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (const QString missing = missingSpeechPackage(); !missing.isEmpty()) {
            QSKIP(qPrintable(missing + QStringLiteral(" is not installed")));
        }
    }

    // Each rule of stop names on real names; each name is read otherwise by ipadic alone.
    void readsStopNamesByTheirRules_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kana");
        // A number's sound before a counter.
        QTest::newRow("1丁目") << "桜町1丁目"
                               << "サクラマチイッチョーメ";
        QTest::newRow("一丁目 in kanji") << "古川一丁目"
                                         << "フルカワイッチョーメ";
        QTest::newRow("８丁目 full-width") << "新町８丁目"
                                           << "シンマチハッチョーメ";
        QTest::newRow("十丁目") << "本町十丁目"
                                << "ホンマチジュッチョーメ";
        QTest::newRow("4条") << "北4条"
                             << "キタヨジョー";
        QTest::newRow("7条") << "南7条西"
                             << "ミナミシチジョーニシ";
        QTest::newRow("番 keeps its number") << "3番のりば"
                                             << "サンバンノリバ";
        QTest::newRow("一区") << "笹倉一区"
                              << "ササクライック";
        // 前 and the other words a name ends in.
        QTest::newRow("前 after a noun") << "商工会議所前"
                                         << "ショーコーカイギショマエ";
        QTest::newRow("前 after a hospital") << "市民病院前"
                                             << "シミンビョーインマエ";
        QTest::newRow("橋") << "水源橋"
                            << "スイゲンバシ";
        QTest::newRow("口 at the end") << "団地口"
                                       << "ダンチグチ";
        QTest::newRow("下 at the end") << "学校下"
                                       << "ガッコーシタ";
        QTest::newRow("上 at the start") << "上細越"
                                         << "カミホソゴエ";
        QTest::newRow("中 at the start") << "中細越"
                                         << "ナカホソゴエ";
        QTest::newRow("中 at the end") << "団地中"
                                       << "ダンチナカ";
        QTest::newRow("上 at the end, not a given name") << "戸倉上"
                                                         << "トクラカミ";
        QTest::newRow("前 at the start") << "前芝"
                                         << "マエシバ";
        // Place names of the list compiled into the bus words.
        QTest::newRow("a place name") << "母恋"
                                      << "ボコイ";
        QTest::newRow("寺") << "台徳寺"
                            << "タイトクジ";
        QTest::newRow("寺前") << "妙仙寺前"
                              << "ミョーセンジマエ";
        QTest::newRow("原 after a place, not a given name") << "木浦原"
                                                            << "キウラハラ";
        QTest::newRow("島 after a place") << "紺屋島"
                                          << "コンヤジマ";
        QTest::newRow("宿 after a place") << "道の駅玉村宿"
                                          << "ミチノエキタマムラジュク";
        QTest::newRow("塚 after a place") << "恋塚"
                                          << "コイヅカ";
        QTest::newRow("河原 after a place") << "地蔵河原"
                                            << "ジゾーガワラ";
        QTest::newRow("台 after a place") << "松元台団地"
                                          << "マツモトダイダンチ";
        // Words of names that ipadic reads by their parts.
        QTest::newRow("集会所") << "南小見集会所入口"
                                << "ミナミコミシューカイジョイリグチ";
        // Words a name holds whole, which a surname or place of the dictionary would cut.
        QTest::newRow("小学校 whole") << "東小学校前"
                                      << "ヒガシショーガッコーマエ";
        QTest::newRow("中学校 whole") << "西中学校前"
                                      << "ニシチューガッコーマエ";
        QTest::newRow("a name holding 神社 keeps it") << "天満神社"
                                                      << "テンマンジンジャ";
        // ヶ between kanji.
        QTest::newRow("ヶ unknown to the dictionary") << "烏ヶ江"
                                                      << "カラスガコー";
        QTest::newRow("ヶ, and the kanji after it as a word") << "梅ヶ島"
                                                              << "ウメガシマ";
        QTest::newRow("full-size ケ") << "三ケ森"
                                      << "サンガモリ";
        QTest::newRow("ヶ within a word of the dictionary") << "霞ヶ関"
                                                            << "カスミガセキ";
        // 通 as a name's last word.
        QTest::newRow("通 at the end") << "本町通"
                                       << "ホンマチドーリ";
        QTest::newRow("通り at the end") << "本町通り"
                                         << "ホンマチドーリ";
        // Qualifiers in brackets are not said.
        QTest::newRow("（熊本）") << "商工会議所前（熊本）"
                                  << "ショーコーカイギショマエ";
        QTest::newRow("［板倉町］") << "役場入口［板倉町］"
                                    << "ヤクバイリグチ";
        // A dash after katakana is a long vowel.
        QTest::newRow("センタ－") << "学校教育センタ－前"
                                  << "ガッコーキョーイクセンターマエ";
        // A variant of a kanji that names keep reads as its common form.
        QTest::newRow("﨑") << "山﨑"
                            << "ヤマザキ";
        QTest::newRow("髙") << "髙島屋前"
                            << "タカシマヤマエ";
        // A kanji no word reads: the kanji list's reading.
        QTest::newRow("交 by the kanji list") << "水俣産交"
                                              << "ミナマタサンコー";
        // Katakana that a word of the dictionary joins to kanji.
        QTest::newRow("バス停, one word saying the katakana") << "バス停前"
                                                              << "バステイマエ";
        QTest::newRow("a place name ending in katakana") << "平出ダム前"
                                                         << "ヒライデダムマエ";
        // A place name of the list: a ウ that lengthens its vowel is said long, one that begins
        // a kanji's reading is not.
        QTest::newRow("a place name's long vowels") << "合浦公園"
                                                    << "ガッポコーエン";
        QTest::newRow("a place name's ウ beginning a kanji") << "大内野橋"
                                                             << "オオウチノバシ";
    }
    void readsStopNamesByTheirRules() {
        QFETCH(QString, name);
        QFETCH(QString, kana);
        QCOMPARE(kanaOf(name), kana);
    }

    // The words of announcements keep their readings beside the names: a place name of the
    // bus words before 行き, katakana before it, a name with a rule.
    void busWordsKeepTheirReadings_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kana");
        QTest::newRow("行き after a place name") << "次は、山田温泉行きです。"
                                                 << "ツギワ, ヤマダオンセンユキデス.";
        QTest::newRow("行き after katakana") << "このバスは、文化センター行きです。"
                                             << "コノバスワ, ブンカセンターユキデス.";
        QTest::newRow("行き after a name in hiragana") << "このバスは、サンレイクかすや行きです。"
                                                       << "コノバスワ, サンレイクカスヤユキデス.";
        QTest::newRow("行き after a name ending in katakana")
            << "このバスは、平出ダム行きです。"
            << "コノバスワ, ヒライデダムユキデス.";
        QTest::newRow("終点 and お降り") << "次は、終点、母恋です。お降りの方は"
                                         << "ツギワ, シューテン, ボコイデス. オオリノホーワ";
        QTest::newRow("整理券 and 両替")
            << "整理券をお取りください。両替は停車中に"
            << "セイリケンヲオトリクダサイ. リョーガエワテイシャチューニ";
        QTest::newRow("中 of an action") << "運転中は話しかけないでください。"
                                         << "ウンテンチューワハナシカケナイデクダサイ.";
    }
    void busWordsKeepTheirReadings() {
        QFETCH(QString, text);
        QFETCH(QString, kana);
        QCOMPARE(kanaOf(text), kana);
    }

    // What a feed import writes in katakana is said as written: ハ and ヘ stay ハ and ヘ, and
    // no word is read again from kanji it might stand for.
    void katakanaIsSaidAsWritten_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kana");
        QTest::newRow("ハ and ヘ in a reading") << "次は、ハコザキヘイワダイです。"
                                                << "ツギワ, ハコザキヘイワダイデス.";
        QTest::newRow("白鳥台's reading") << "次は、シラトリダイです。"
                                          << "ツギワ, シラトリダイデス.";
        QTest::newRow("half-width") << "ﾊﾞｽﾀｰﾐﾅﾙ"
                                    << "バスターミナル";
        // espeak-ng says a written ウ as a vowel of its own: where it lengthens a vowel it is
        // said long, but a word of the dictionary that begins with it keeps it.
        QTest::newRow("long vowels written with ウ") << "次は、ヒガシコウコウマエです。"
                                                     << "ツギワ, ヒガシコーコーマエデス.";
        QTest::newRow("a word beginning with ウ") << "プリンスホテルウエスト"
                                                  << "プリンスホテルウエスト";
    }
    void katakanaIsSaidAsWritten() {
        QFETCH(QString, text);
        QFETCH(QString, kana);
        QCOMPARE(kanaOf(text), kana);
    }

    void theReadingsListComesBeforeMecab() {
        const TempFolder folder;
        const QString list =
            folder.write(QStringLiteral("readings.csv"),
                         QByteArray("表記,よみ\n御崎,みさき\n母恋,ぼこい\n母恋駅前,"
                                    "ぼこいえきまえ\n白鳥台,しらとりだい\n堀之内,ほりのうち\n"
                                    "市民病院,しみんびょういん\n"));
        // MeCab says オンザキ.
        QCOMPARE(kanaOf(QStringLiteral("御崎"), {QStringLiteral("--readings"), list}),
                 QStringLiteral("ミサキ"));
        QCOMPARE(kanaOf(QStringLiteral("次は、御崎です。"), {QStringLiteral("--readings"), list}),
                 QStringLiteral("ツギワ, ミサキデス."));
        // The longest line first; one line fixes the name wherever it is said.
        QCOMPARE(kanaOf(QStringLiteral("次は、母恋駅前、その次は母恋です。"),
                        {QStringLiteral("--readings"), list}),
                 QStringLiteral("ツギワ, ボコイエキマエ, ソノツギワボコイデス."));
        // A reading with は and へ sounds is said as listed.
        QCOMPARE(kanaOf(QStringLiteral("白鳥台"), {QStringLiteral("--readings"), list}),
                 QStringLiteral("シラトリダイ"));
        QCOMPARE(kanaOf(QStringLiteral("白鳥台")), QStringLiteral("ハクチョーダイ"));
        // Its long vowels as the dictionary has the 表記's words, which espeak-ng cannot tell
        // from the kana: ウ lengthens ョ in 病院, but begins 内 in 堀之内.
        QCOMPARE(kanaOf(QStringLiteral("市民病院"), {QStringLiteral("--readings"), list}),
                 QStringLiteral("シミンビョーイン"));
        QCOMPARE(kanaOf(QStringLiteral("堀之内"), {QStringLiteral("--readings"), list}),
                 QStringLiteral("ホリノウチ"));
        // So is a feed's reading in katakana that is the よみ of a line.
        QCOMPARE(
            kanaOf(QStringLiteral("次は、ホリノウチです。"), {QStringLiteral("--readings"), list}),
            QStringLiteral("ツギワ, ホリノウチデス."));
    }

    // A broadcast file is read as the program reads it, with the readings list beside it.
    void readsABroadcastFileWithTheListBesideIt() {
        const TempFolder folder;
        folder.write(QStringLiteral("readings.csv"), QByteArray("御崎,みさき\n"));
        const QString route =
            folder.write(QStringLiteral("12tp.csv"),
                         *sjis::encode(QStringLiteral(
                             "次は、御崎です。,1,1\r\n\"次は、終点、母恋です。\",1,0\r\n")));
        const Run run = readAloud({route});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out,
                 QStringLiteral("次は、御崎です。\tツギワ, ミサキデス.\n"
                                "次は、終点、母恋です。\tツギワ, シューテン, ボコイデス.\n"));
        QCOMPARE(run.err, QString());
    }

    // A recorded word is said in its place; one that cannot be played gives way to its reading,
    // with a note.
    void recordedWordsOrTheirReadings() {
        const TempFolder folder;
        folder.write(QStringLiteral("misaki.wav"),
                     waveFileBytes(std::vector<int16_t>(11025, 8000), 22050));
        folder.write(QStringLiteral("broken.wav"), QByteArray("RIFF, but no sound"));
        const QString list = folder.write(QStringLiteral("readings.csv"),
                                          QByteArray("御崎,みさき,misaki.wav\n"
                                                     "母恋,ぼこい,missing.mp3\n"
                                                     "白鳥台,しらとりだい,broken.wav\n"));
        const Run run = readAloud({QStringLiteral("--readings"), list},
                                  QByteArray("次は、御崎です。\n母恋\n白鳥台\n"));
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QStringLiteral("次は、御崎です。\tツギワ, [misaki.wav] デス.\n"
                                         "母恋\tボコイ\n白鳥台\tシラトリダイ\n"));
        const QStringList notes = run.err.trimmed().split(u'\n');
        QCOMPARE(notes.size(), 2);
        QVERIFY2(notes[0].startsWith(QStringLiteral("2 行目「母恋」: 録音「")) &&
                     notes[0].contains(QStringLiteral("missing.mp3")) &&
                     notes[0].contains(QStringLiteral("「ボコイ」")),
                 qPrintable(notes[0]));
        QVERIFY2(notes[1].contains(QStringLiteral("broken.wav")), qPrintable(notes[1]));
    }

    void tellsOfAKanjiNothingReads() {
        const Run run = readAloud({}, QByteArray("停留所\n水俣産交\n㐂野\n"));
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out,
                 QStringLiteral("停留所\tテイリュージョ\n水俣産交\tミナマタサンコー\n㐂野\tノ\n"));
        const QStringList notes = run.err.trimmed().split(u'\n');
        QCOMPARE(notes.size(), 2);
        QVERIFY2(notes[0].startsWith(QStringLiteral("2 行目「水俣産交」: 「交」")) &&
                     notes[0].contains(QStringLiteral("「コー」")),
                 qPrintable(notes[0]));
        QVERIFY2(notes[1].startsWith(QStringLiteral("3 行目「㐂野」: 「㐂」は読みがわからず")),
                 qPrintable(notes[1]));
    }

    void tellsOfTheListsFaultyLines() {
        const TempFolder folder;
        const QString list =
            folder.write(QStringLiteral("readings.csv"), QByteArray("御崎,misaki\n母恋,ぼこい\n"));
        const Run run = readAloud({QStringLiteral("--readings"), list}, QByteArray("母恋\n"));
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QStringLiteral("母恋\tボコイ\n"));
        QCOMPARE(run.err, ReadAloudTexts::kListLine.arg(list).arg(1).arg(
                              readingsProblemText(ReadingsProblem::Kind::NotKana)) +
                              u'\n');
    }

    void errors_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::newRow("no MeCab dictionary") << "dictionary" << 1;
        QTest::newRow("a line that is not UTF-8") << "not utf-8" << 1;
        QTest::newRow("a broadcast file that cannot be read") << "unreadable" << 1;
        QTest::newRow("a readings list that is not there") << "no list" << 1;
        QTest::newRow("a broadcast file with a faulty line") << "faulty" << 1;
        QTest::newRow("wrong arguments") << "arguments" << 2;
    }
    void errors() {
        QFETCH(QString, kind);
        QFETCH(int, status);
        const TempFolder folder;
        ReadAloudSetup setup = testSetup();
        QStringList arguments;
        QByteArray input = "駅前\n";
        QString expected;
        if (kind == u"dictionary") {
            setup.dictionary = folder.folder();
            expected = ReadAloudTexts::kNoDictionary.arg(folder.folder());
        } else if (kind == u"not utf-8") {
            input = "駅前\n" + *sjis::encode(QStringLiteral("駅前")) + "\n";
            expected = ReadAloudTexts::kNotUtf8.arg(2);
        } else if (kind == u"unreadable") {
            arguments << folder.folder();
            expected = ReadAloudTexts::kCannotRead.arg(folder.folder(), QString());
        } else if (kind == u"no list") {
            arguments << QStringLiteral("--readings") << folder.path(QStringLiteral("none.csv"));
            expected =
                ReadAloudTexts::kCannotRead.arg(folder.path(QStringLiteral("none.csv")), QString());
        } else if (kind == u"faulty") {
            const QString route =
                folder.write(QStringLiteral("1tp.csv"), QByteArray("a,1\r\nb,1,1\r\n"));
            arguments << route;
            expected = ReadAloudTexts::kFaultyBroadcast.arg(route);
        } else {
            arguments << QStringLiteral("--wav");
            expected = ReadAloudTexts::kUsage;
        }
        const Run run = readAloud(arguments, input, setup);
        QCOMPARE(run.status, status);
        QVERIFY2(run.err.contains(expected), qPrintable(run.err));
        if (kind == u"not utf-8") {
            QCOMPARE(run.out, QStringLiteral("駅前\tエキマエ\n"));
        }
    }

    // --wav writes the audio the announcement would play.
    void writesTheSpokenAudio() {
        const TempFolder folder;
        const QString wav = folder.path(QStringLiteral("next.wav"));
        const Run run =
            readAloud({QStringLiteral("--wav"), wav, QStringLiteral("次は、市役所前です。")});
        QCOMPARE(run.status, 0);
        const QByteArray bytes = readAll(wav);
        QVERIFY(bytes.startsWith("RIFF"));
        QCOMPARE(bytes.mid(8, 8), QByteArray("WAVEfmt "));
        // 16-bit mono at 22050 Hz: about a second and a half of speech.
        const qsizetype seconds100 = (bytes.size() - 44) * 100 / (2 * 22050);
        QVERIFY2(seconds100 > 80 && seconds100 < 400, qPrintable(QString::number(seconds100)));
        // A folder at the output's path is refused, and nothing is written there.
        const Run refused =
            readAloud({QStringLiteral("--wav"), folder.folder(), QStringLiteral("駅前")});
        QCOMPARE(refused.status, 1);
        QVERIFY(refused.err.startsWith(ReadAloudTexts::kCannotWrite.section(u'%', 0, 0)));
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::ReadAloudTest)
#include "test_read_aloud.moc"
