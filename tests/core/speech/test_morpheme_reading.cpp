// Tests of how MeCab's words are said.
#include "core/speech/MorphemeReading.h"
#include "support/TestMain.h"

#include <QTest>

namespace fareboard::test {

namespace {

using Words = std::vector<Morpheme>;

// The third field is the blank before the word, so a word made here joins straight on to the one
// before it. Rows that need a gap use unknown() with true.
Morpheme known(const QString& surface, const QString& pronunciation) {
    return {surface, pronunciation, false};
}
// The empty pronunciation is what makes the word unknown: readingOf() then has only the surface to
// work from, be it digits, letters, signs, kana or kanji.
Morpheme unknown(const QString& surface, bool spaceBefore = false) {
    return {surface, QString(), spaceBefore};
}

// A dictionary of two single kanji, as MeCab reads a character alone.
QString twoKanji(const QString& kanji) {
    if (kanji == u"野") {
        return QStringLiteral("ノ");
    }
    // 𠮷 takes two UTF-16 units, so a reader that walked the surface one QChar at a time would
    // never ask for it whole.
    if (kanji == u"𠮷") {
        return QStringLiteral("キチ");
    }
    // An empty answer means the kanji has no reading, and readingOf() then drops it.
    return {};
}

} // namespace

// Each slot runs once for every row of the _data slot that shares its name. QFETCH finds a column
// by its text at run time, so a column and its variable must be renamed together.
class MorphemeReadingTest : public QObject {
    Q_OBJECT

private slots:
    void findsThePronunciationField_data() {
        QTest::addColumn<QString>("feature");
        QTest::addColumn<QString>("pronunciation");
        // The pronunciation is the ninth field: ホウ is the eighth and ホー the ninth. The next row
        // has a tenth, which must not be taken for it.
        QTest::newRow("ipadic word") << "名詞,副詞可能,*,*,*,*,方,ホウ,ホー"
                                     << "ホー";
        QTest::newRow("ipadic word with more fields") << "名詞,一般,*,*,*,*,a,b,ツギ,x"
                                                      << "ツギ";
        // Commas inside quotes do not separate fields, and a doubled quote stands for one. Cutting
        // at each comma would give "カ as the ninth field instead of カン"マ.
        QTest::newRow("quoted field with a comma")
            << "記号,一般,*,*,*,*,\",\",\"カ,ン\",\"カン\"\"マ\""
            << "カン\"マ";
        QTest::newRow("unknown word: seven fields") << "名詞,数,*,*,*,*,*"
                                                    << "";
        QTest::newRow("no pronunciation: *") << "名詞,一般,*,*,*,*,x,y,*"
                                             << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void findsThePronunciationField() {
        QFETCH(QString, feature);
        QFETCH(QString, pronunciation);
        QCOMPARE(pronunciationField(feature), pronunciation);
    }

    void readsWords_data() {
        QTest::addColumn<Words>("words");
        QTest::addColumn<QString>("reading");
        QTest::newRow("known words by pronunciation")
            << Words{known("方", "ホー"), known("は", "ワ")} << "ホーワ";
        QTest::newRow("hiragana pronunciation as katakana")
            << Words{known("お降り", "おおり")} << "オオリ";
        QTest::newRow("number and counter")
            << Words{unknown("230"), known("円", "エン")} << "ニヒャクサンジューエン";
        // Three words make one number: the whole part is read as a number, the point as テン, and
        // the decimals digit by digit, so 05 is ゼロゴ and keeps its zero.
        QTest::newRow("decimal number")
            << Words{unknown("1"), unknown("."), unknown("05"), known("キロ", "キロ")}
            << "イチテンゼロゴキロ";
        // With the blank, the point stays a pause mark and 5 is a number of its own.
        QTest::newRow("a blank after the point: no decimal")
            << Words{unknown("1"), unknown("."), unknown("5", true)} << "イチ. ゴ";
        QTest::newRow("Latin letters by name")
            << Words{unknown("JR"), known("線", "セン"), unknown("ic", true)}
            << "ジェーアールセン アイシー";
        QTest::newRow("signs with names")
            << Words{unknown("100"), unknown("%、")} << "ヒャクパーセント、";
        QTest::newRow("unknown kana word by its own kana")
            << Words{unknown("ぱぴぷ"), unknown("ペポ")} << "パピプペポ";
        // 㐂 has no reading and goes, 野 gives ノ, 𠮷 gives キチ and the kana の gives ノ.
        QTest::newRow("unknown kanji read one by one, the unreadable dropped")
            << Words{unknown("㐂野"), unknown("𠮷の")} << "ノキチノ";
        // A pronunciation still in kanji cannot be spoken, so each word goes through the kanji
        // callback: 々 gets nothing and 野 gets ノ.
        QTest::newRow("a pronunciation in kanji reads as unknown")
            << Words{known("々", "々"), known("野", "野")} << "ノ";
        QTest::newRow("blanks kept for the pauses")
            << Words{known("ア", "ア"), unknown("イ", true)} << "ア イ";
        QTest::newRow("unknown kana with their long vowels")
            << Words{unknown("ゆうとぴあ"), unknown("コウ野")} << "ユートピアコーノ";
    }
    void readsWords() {
        QFETCH(Words, words);
        QFETCH(QString, reading);
        QCOMPARE(readingOf(words, twoKanji), reading);
    }

    // espeak-ng says a written ウ as a vowel of its own: where it lengthens the vowel before
    // it, it becomes ー.
    void saysLongVowels_data() {
        QTest::addColumn<QString>("kana");
        QTest::addColumn<QString>("said");
        QTest::newRow("after O and U") << "コウエン"
                                       << "コーエン";
        QTest::newRow("two in a row") << "クウコウ"
                                      << "クーコー";
        // The first ウ lengthens ョ and becomes ー. The second then follows ー, not a vowel kana, and
        // stays.
        QTest::newRow("a ウ after a long vowel is a vowel") << "ジョウウン"
                                                            << "ジョーウン";
        QTest::newRow("small kana after ョ and ュ") << "リョウシュウ"
                                                    << "リョーシュー";
        // ロ ends in O, but the small ェ binds the ウ into ウェ, so the kana after a ウ matters too.
        QTest::newRow("ウェ is a syllable") << "ロウェナ"
                                            << "ロウェナ";
        QTest::newRow("after A, I and E it stays") << "カウイウエイ"
                                                   << "カウイウエイ";
        QTest::newRow("at the start it stays") << "ウオ"
                                               << "ウオ";
    }
    void saysLongVowels() {
        QFETCH(QString, kana);
        QFETCH(QString, said);
        QCOMPARE(longVowelsOf(kana), said);
    }

    // The callback is asked by index whether a word starts there. Without it the ウ at 2 would
    // follow オ and give オオーチ; the one at 5 still lengthens コ.
    void aウStartingAWordStays() {
        // 大内: オオ|ウチ, as a word ends before the ウ.
        QCOMPARE(
            longVowelsOf(QStringLiteral("オオウチコウエン"), [](qsizetype at) { return at == 2; }),
            QStringLiteral("オオウチコーエン"));
    }

    // An empty KanjiReading must be accepted. Even 野, which twoKanji() can read, is then dropped,
    // and only だ is left.
    void withoutKanjiReadingUnknownKanjiAreDropped() {
        QCOMPARE(readingOf({unknown("㐂野だ")}, KanjiReading()), QStringLiteral("ダ"));
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::MorphemeReadingTest)
#include "test_morpheme_reading.moc"
