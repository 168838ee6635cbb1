// The rules of stop names on MeCab's words, as ipadic parses real names.
#include "core/speech/StopNameRules.h"
#include "support/TestMain.h"

#include <QTest>

namespace fareboard::test {

namespace {

using Words = std::vector<Morpheme>;

// The rules look at part of speech and subclass besides the surface, so the helpers below fill
// these in as ipadic names them. A bare Morpheme("1") has neither, nor a pronunciation.
Morpheme word(const QString& surface, const QString& pronunciation, const QString& partOfSpeech,
              const QString& subclass = QString()) {
    Morpheme m(surface, pronunciation);
    m.partOfSpeech = partOfSpeech;
    m.subclass = subclass;
    return m;
}
Morpheme noun(const QString& surface, const QString& pronunciation) {
    return word(surface, pronunciation, QStringLiteral("名詞"), QStringLiteral("一般"));
}
Morpheme suffix(const QString& surface, const QString& pronunciation) {
    return word(surface, pronunciation, QStringLiteral("名詞"), QStringLiteral("接尾"));
}
Morpheme mark(const QString& surface) {
    return word(surface, surface, QStringLiteral("記号"));
}
Morpheme particle(const QString& surface, const QString& pronunciation) {
    return word(surface, pronunciation, QStringLiteral("助詞"));
}
Morpheme numeral(const QString& surface, const QString& pronunciation) {
    return word(surface, pronunciation, QStringLiteral("名詞"), QStringLiteral("数"));
}

// What the words say after the rules: each word's spoken text, or "-" where no rule spoke.
QStringList spoken(Words words) {
    applyStopNameRules(words);
    QStringList out;
    for (const Morpheme& w : words) {
        out << (w.spoken.isEmpty() ? QStringLiteral("-") : w.spoken);
    }
    return out;
}

} // namespace

// Each row gives words with MeCab's own pronunciation and expects a list of the same length. Rows
// often come in pairs, one where a rule speaks and one close to it where it must hold back, so a
// change to a rule should keep both.
class StopNameRulesTest : public QObject {
    Q_OBJECT

private slots:
    void rules_data() {
        QTest::addColumn<Words>("words");
        QTest::addColumn<QStringList>("spoken");
        // Counters.
        QTest::newRow("1丁目") << Words{noun("桜町", "サクラマチ"), Morpheme("1"),
                                        suffix("丁目", "チョーメ")}
                               << QStringList{"-", "イッ", "-"};
        // Only the end of the number changes: ジューハチ becomes ジューハッ.
        QTest::newRow("18丁目") << Words{Morpheme("18"), suffix("丁目", "チョーメ")}
                                << QStringList{"ジューハッ", "-"};
        QTest::newRow("10丁目") << Words{Morpheme("10"), suffix("丁目", "チョーメ")}
                                << QStringList{"ジュッ", "-"};
        QTest::newRow("2丁目 unchanged")
            << Words{Morpheme("2"), suffix("丁目", "チョーメ")} << QStringList{"-", "-"};
        // A kanji numeral already has a pronunciation from MeCab, and the rule overrides it.
        QTest::newRow("一丁目 in kanji")
            << Words{numeral("一", "イチ"), suffix("丁目", "チョーメ")} << QStringList{"イッ", "-"};
        QTest::newRow("八丁目 in kanji")
            << Words{numeral("八", "ハチ"), suffix("丁目", "チョーメ")} << QStringList{"ハッ", "-"};
        // Before 条 the number takes another reading, not a shortened one: ヨ for 4 and, in the next
        // row, ク for 九.
        QTest::newRow("4条") << Words{Morpheme("4"), suffix("条", "ジョー")}
                             << QStringList{"ヨ", "-"};
        QTest::newRow("九条") << Words{numeral("九", "キュー"), suffix("条", "ジョー")}
                              << QStringList{"ク", "-"};
        // After a number 中 is a school and MeCab's ナカ becomes チュー. After a place, in a row below,
        // it goes the other way, from チュー to ナカ.
        QTest::newRow("八中, a school by its number")
            << Words{numeral("八", "ハチ"), word("中", "ナカ", "名詞", "非自立")}
            << QStringList{"ハッ", "チュー"};
        QTest::newRow("二高") << Words{numeral("二", "ニ"), suffix("高", "ダカ"),
                                       noun("前", "マエ")}
                              << QStringList{"-", "コー", "-"};
        // MeCab gives 小前 as one word, so the rule has to speak both parts at once: ショー for the
        // school and マエ for what follows.
        QTest::newRow("一小前") << Words{numeral("一", "イチ"), noun("小前", "コマエ")}
                                << QStringList{"イッ", "ショーマエ"};
        QTest::newRow("六区") << Words{numeral("六", "ロク"), suffix("区", "ク")}
                              << QStringList{"ロッ", "-"};
        QTest::newRow("中 after a place")
            << Words{noun("団地", "ダンチ"), suffix("中", "チュー")} << QStringList{"-", "ナカ"};
        // MeCab calls both 行き verbs, so the word after decides: です makes it a destination, ユキ, and
        // ます leaves the verb's イキ.
        QTest::newRow("行き of a destination, the verb's goes on")
            << Words{word("べ", "ベ", "助詞"), word("行き", "イキ", "動詞"),
                     word("です", "デス", "助動詞"), word("行き", "イキ", "動詞"),
                     word("ます", "マス", "助動詞")}
            << QStringList{"-", "ユキ", "-", "-", "-"};
        // The subclass サ変接続 marks a noun of action. It alone keeps 中 at チュー here, where 団地 above,
        // a plain noun, gives ナカ.
        QTest::newRow("中 after an action is during it")
            << Words{word("停車", "テイシャ", "名詞", "サ変接続"), suffix("中", "チュー"),
                     particle("に", "ニ")}
            << QStringList{"-", "-", "-"};
        QTest::newRow("1番: no change")
            << Words{Morpheme("1"), suffix("番", "バン")} << QStringList{"-", "-"};
        // The third argument is the blank before the word. Without it this would be the 1丁目 of the
        // first row and give イッ.
        QTest::newRow("a blank between: no counter")
            << Words{Morpheme("1"), Morpheme("丁目", "チョーメ", true)} << QStringList{"-", "-"};
        // Words of names.
        QTest::newRow("前 after a noun")
            << Words{noun("商工会議所", "ショーコーカイギショ"), word("前", "ゼン", "接頭詞")}
            << QStringList{"-", "マエ"};
        // MeCab's ゼン is replaced at the start of a name as well as after a noun.
        QTest::newRow("前 at the start of a name")
            << Words{word("前", "ゼン", "接頭詞"), noun("芝", "シバ")} << QStringList{"マエ", "-"};
        QTest::newRow("橋 after a noun")
            << Words{noun("水源", "スイゲン"), suffix("橋", "キョー")} << QStringList{"-", "バシ"};
        QTest::newRow("口 at the end")
            << Words{noun("団地", "ダンチ"), suffix("口", "コー")} << QStringList{"-", "グチ"};
        // 北 follows, so 口 does not end the name and MeCab's コー stands.
        QTest::newRow("口 not at the end")
            << Words{noun("団地", "ダンチ"), suffix("口", "コー"), noun("北", "キタ")}
            << QStringList{"-", "-", "-"};
        // The end of a name is not the end of the text: です comes after it, and 下 still counts as
        // last.
        QTest::newRow("下 at the end, before です")
            << Words{noun("学校", "ガッコー"), suffix("下", "カ"), word("です", "デス", "助動詞")}
            << QStringList{"-", "シタ", "-"};
        // The mark ends what came before, so 上 begins a new name and becomes カミ. It also needs a
        // word after it, as the next row shows.
        QTest::newRow("上 after a mark starts a name")
            << Words{noun("次は", "ツギワ"), mark("、"), word("上", "ウエ", "名詞"),
                     noun("細越", "ホソゴエ")}
            << QStringList{"-", "-", "カミ", "-"};
        QTest::newRow("上 alone is no prefix")
            << Words{word("上", "ウエ", "名詞")} << QStringList{"-"};
        // ヶ comes as a mark whose pronunciation is only itself; the words on both sides decide.
        // With katakana before it, in the next row, ケ keeps its own sound.
        QTest::newRow("ヶ between kanji")
            << Words{noun("烏", "カラス"), mark("ヶ"), noun("江", "コー")}
            << QStringList{"-", "ガ", "-"};
        QTest::newRow("ケ after katakana stays")
            << Words{noun("ア", "ア"), mark("ケ"), noun("江", "コー")}
            << QStringList{"-", "-", "-"};
        // The particle へ ends the name, so 通 is its last part and becomes ドーリ. In the next row 商店街
        // goes on with the name and ツー stays.
        QTest::newRow("通 at the end")
            << Words{noun("本町", "ホンマチ"), suffix("通", "ツー"), particle("へ", "エ")}
            << QStringList{"-", "ドーリ", "-"};
        QTest::newRow("通 within a name") << Words{noun("本町", "ホンマチ"), suffix("通", "ツー"),
                                                   noun("商店街", "ショーテンガイ")}
                                          << QStringList{"-", "-", "-"};
    }
    void rules() {
        QFETCH(Words, words);
        QFETCH(QStringList, spoken);
        // The fetched variable spoken hides the function of the same name, so the call needs the
        // full qualification.
        QCOMPARE(fareboard::test::spoken(words), spoken);
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::StopNameRulesTest)
#include "test_stop_name_rules.moc"
