// Tests of a text as MeCab reads it and espeak-ng says it.
#include "core/speech/SpeechText.h"
#include "support/TestMain.h"

#include <QRegularExpression>
#include <QTest>

namespace fareboard::test {

namespace {

// What espeakInput may give: katakana, the long-vowel mark, blanks and ASCII pause marks, and
// the phoneme brackets of the ry- syllables.
bool onlySpeakable(const QString& text) {
    // The brackets are taken out first, since their ASCII letters and signs would fail the loop
    // below. A bracket that is not exactly of this form stays and fails on its [.
    QString rest = text;
    rest.remove(QRegularExpression(QStringLiteral("\\[\\[r`_j[auo]:?\\]\\]")));
    for (const QChar c : rest) {
        // ヮ lies between ァ and ヴ and has to be shut out by name. ー lies beyond ヴ, so it gets its
        // own test below.
        const bool kana = c >= u'ァ' && c <= u'ヴ' && c != u'ヵ' && c != u'ヶ' && c != u'ヮ';
        if (!kana && c != u'ー' && !QStringLiteral(" ,.?!").contains(c)) {
            return false;
        }
    }
    return true;
}

} // namespace

// The two functions stand at the two ends of the work: normalizeSpeechText() prepares a text for
// MeCab, and espeakInput() turns the finished reading into what espeak-ng is given.
class SpeechTextTest : public QObject {
    Q_OBJECT

private slots:
    void normalises_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalized");
        QTest::newRow("full-width digits and letters") << "３番ＪＲ"
                                                       << "3番JR";
        QTest::newRow("half-width kana") << "ﾊﾞｽﾀｰﾐﾅﾙ"
                                         << "バスターミナル";
        QTest::newRow("full-width blank and signs") << "（北口）　１００％"
                                                    << "(北口) 100%";
        // A comma goes only where groups of exactly three digits follow. In the next row 12,3456
        // has four digits after the comma and stays as it is.
        QTest::newRow("digit groups") << "１，２３４，５６７円"
                                      << "1234567円";
        QTest::newRow("not a digit group") << "1,2,3、12,3456"
                                           << "1,2,3、12,3456";
        // Japanese punctuation is left alone at this stage; espeakInput() turns it into ASCII
        // pause marks.
        QTest::newRow("kanji and kana unchanged") << "次は、市役所前です。"
                                                  << "次は、市役所前です。";
    }
    void normalises() {
        QFETCH(QString, text);
        QFETCH(QString, normalized);
        QCOMPARE(normalizeSpeechText(text), normalized);
    }

    void boundsTheText() {
        // The bound counts UTF-16 units, as QString::size() does.
        QCOMPARE(normalizeSpeechText(QString(5000, u'ア')).size(), kMaxSpeechText);
        // A surrogate pair across the bound is dropped whole, not halved.
        const QString pairAtBound = QString(kMaxSpeechText - 1, u'ア') + QStringLiteral("𠮷");
        const QString bounded = normalizeSpeechText(pairAtBound);
        QCOMPARE(bounded.size(), kMaxSpeechText - 1);
        QVERIFY(!bounded.back().isSurrogate());
        // NFKC may lengthen a text (㍿ is four characters): it stays bounded after it too.
        QCOMPARE(normalizeSpeechText(QString(kMaxSpeechText, u'㍿')).size(), kMaxSpeechText);
    }

    void givesEspeakOnlyWhatItReads_data() {
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("input");
        QTest::newRow("katakana as it is") << "ツギワシューテンデス"
                                           << "ツギワシューテンデス";
        QTest::newRow("hiragana as katakana") << "つぎわ、ばす"
                                              << "ツギワ, バス";
        // Middle dots and brackets become commas too. Each mark gets one blank after it, but the
        // blank at the very end is trimmed, so the text ends in キ, with no blank.
        QTest::newRow("pauses with a blank after") << "ア、イ。ウ?エ!オ・カ「キ」"
                                                   << "ア, イ. ウ? エ! オ, カ, キ,";
        QTest::newRow("line breaks end a clause") << "ア\nイ"
                                                  << "ア. イ";
        QTest::newRow("kanji dropped") << "市役所マエ"
                                       << "マエ";
        // What is dropped leaves a blank, so the kana on either side do not run together: the 3
        // parts ノ from バン. At the start the blank is trimmed.
        QTest::newRow("Latin letters and digits dropped") << "JRノ3バン"
                                                          << "ノ バン";
        QTest::newRow("blanks collapse") << "ア   イ\t ウ"
                                         << "ア イ ウ";
        // A small kana stays small only after a kana it can combine with. ァ has nothing before it
        // and ャ cannot follow ン, so both become full-size.
        QTest::newRow("lone small kana full-size") << "ァ、ンャ"
                                                   << "ア, ンヤ";
        QTest::newRow("small kana that combine") << "ファッションティー"
                                                 << "ファッションティー";
        // ー needs a vowel to lengthen, which neither ン nor ッ has.
        QTest::newRow("long mark with nothing before dropped") << "ー、ンー、ッー"
                                                               << ", ン, ッ";
        QTest::newRow("doubled long mark kept") << "アーー"
                                                << "アーー";
        QTest::newRow("rare kana") << "ヶヵヮヷ"
                                   << "ケカワヴァ";
        QTest::newRow("iteration marks dropped") << "ヽゝア"
                                                 << "ア";
        QTest::newRow("ryu as phonemes") << "テイリュージョ"
                                         << "テイ[[r`_ju:]]ジョ";
        // ウ after リョ lengthens it just as ー does, so リョウ and リョー give the same phonemes. リャ has
        // neither and gets no colon.
        QTest::newRow("ryo and rya, long and short") << "リョーガエ リョウ リャク"
                                                     << "[[r`_jo:]]ガエ [[r`_jo:]] [[r`_ja]]ク";
        QTest::newRow("nothing speakable") << "市役所"
                                           << "";
        // Pause marks count only beside something to say. Without any kana the result is empty,
        // and a caller can take that as nothing to speak.
        QTest::newRow("pauses alone say nothing") << "、。 「」"
                                                  << "";
    }
    void givesEspeakOnlyWhatItReads() {
        QFETCH(QString, reading);
        QFETCH(QString, input);
        QCOMPARE(espeakInput(reading), input);
        // This checks the rows as well: an expected text that itself held a forbidden character
        // would pass the comparison above.
        QVERIFY(onlySpeakable(espeakInput(reading)));
    }

    // Whatever a text holds, no character espeak-ng would spell out reaches it.
    void nothingElseGetsThrough() {
        QString everything;
        // Lone surrogates are skipped because they are not characters; the string added after the
        // loop brings in two proper pairs.
        for (char32_t c = 1; c < 0xFFFE; ++c) {
            if (!QChar::isSurrogate(c)) {
                everything += QChar(char16_t(c));
            }
        }
        everything += QStringLiteral("𠮷😀");
        QVERIFY(onlySpeakable(espeakInput(everything)));
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::SpeechTextTest)
#include "test_speech_text.moc"
