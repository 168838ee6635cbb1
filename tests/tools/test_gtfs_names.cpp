// Tests of a feed's stop names and readings imported.
#include "GtfsFeed.h"
#include "GtfsImport.h"

#include "Hy3File.h"
#include "core/broadcast/BroadcastFile.h"
#include "core/fares/DataIo.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QTest>

namespace fareboard::test {

namespace {

// The stop names of the fare data an import wrote, as the simulator loads them.
QStringList loadedNames(const TempFolder& folder) {
    DataIo data;
    QStringList names;
    if (data.LoadFareFile(folder.path("out/1.hy3"), 1) == LoadOutcome::Loaded) {
        for (int row = 1; row <= data.RowCount(); ++row) {
            names.append(data.FareTable(row).StopName);
        }
    }
    return names;
}

QStringList tableNames(const TempFolder& folder) {
    QStringList names;
    for (const FareRow& row : writtenRows(folder)) {
        names.append(row.StopName);
    }
    return names;
}

QStringList announced(const TempFolder& folder) {
    QStringList texts;
    const BroadcastFile file = BroadcastFile::read(folder.path("out/1tp.csv"));
    for (const BroadcastRow& row : file.rows()) {
        texts.append(row.AnnounceText);
    }
    return texts;
}

// Stops A, B, C of the builder's feed under other names, with stops.txt's other columns.
GtfsFeed named(const QString& a, const QString& b, const QString& c) {
    return GtfsFeed().with(
        "stops.txt",
        QStringLiteral("stop_id,stop_name,zone_id\nA,\"%1\",ZA\nB,\"%2\",ZB\nC,\"%3\",ZC\n")
            .arg(a, b, c)
            .toUtf8());
}

} // namespace

// Names and readings as the board shows them and the speech says them.
class GtfsNamesTest : public QObject {
    Q_OBJECT

private slots:
    // Every character Shift_JIS writes in one byte becomes its full-width form, so the
    // stop-name display's two-byte pieces never cut a character.
    void halfWidthCharactersBecomeFullWidth_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        QTest::newRow("digit") << "高砂5丁目"
                               << "高砂５丁目";
        QTest::newRow("letters") << "NHK前"
                                 << "ＮＨＫ前";
        QTest::newRow("space and signs") << "1号 公園(北)-入口"
                                         << "１号　公園（北）－入口";
        QTest::newRow("yen and overline") << "¥町‾"
                                          << "￥町￣";
        QTest::newRow("half-width kana, voiced") << "ｶﾞｰﾃﾞﾝﾊﾟｰｸ"
                                                 << "ガーデンパーク";
        QTest::newRow("voiced mark that joins nothing") << "ｱﾞ"
                                                        << "ア゛";
        QTest::newRow("full-width kept") << "桜町２丁目"
                                         << "桜町２丁目";
    }

    void halfWidthCharactersBecomeFullWidth() {
        QFETCH(QString, name);
        QFETCH(QString, written);
        const TempFolder folder;
        const Import import = importFeed(folder, named("駅前", name, "車庫"));
        QCOMPARE(import.run.exitCode, 0);
        QCOMPARE(loadedNames(folder)[1], written);
        QCOMPARE(tableNames(folder)[1], written);
        QCOMPARE(announced(folder)[0], "次は、" + written + "です。");
        QCOMPARE(import.run.errText(),
                 name == written ? QString()
                                 : "注: " + folder.path("feed") +
                                       ": 停留所名 1 件の半角の英数字・記号・空白・カナを全角に"
                                       "しました（停名表示の 2 バイトの区切りで割れないように）\n");
    }

    // The widened table encodes to the same fare data, without a warning of split pieces.
    void widenedNamesEncodeAgainAlike() {
        const TempFolder folder;
        QCOMPARE(importFeed(folder, named("JR駅前", "NHK前", "1号公園")).run.exitCode, 0);
        const ToolRun encoded =
            runHy3Tool({"encode", folder.path("out/1.csv"), folder.path("again.hy3")});
        QCOMPARE(encoded.errText(), QString());
        QCOMPARE(readAll(folder.path("again.hy3")), readAll(folder.path("out/1.hy3")));
        QCOMPARE(tableNames(folder), QStringList({"ＪＲ駅前", "ＮＨＫ前", "１号公園"}));
    }

    // encode keeps a hand-made table's names byte for byte and warns; --widen widens them
    // and says how many.
    void encodeWidensWhenAsked() {
        const TempFolder folder;
        folder.write("r.csv", "停名,整理券番号,1\n桜町2丁目,1\n東野4丁目,2,170\n駅前,3,210\n");
        const ToolRun plain = runHy3Tool({"encode", "r.csv", "plain.hy3"}, folder.folder());
        QCOMPARE(plain.exitCode, 0);
        QVERIFY2(plain.errText().contains("表を encode --widen で書くと全角になります"),
                 qPrintable(plain.errText()));
        const ToolRun widened =
            runHy3Tool({"encode", "--widen", "r.csv", "wide.hy3"}, folder.folder());
        QCOMPARE(widened.exitCode, 0);
        QCOMPARE(
            widened.errText(),
            "注: r.csv: 停留所名 2 件の半角の英数字・記号・空白・カナを全角にしました（停名表示"
            "の 2 バイトの区切りで割れないように）\n");
        const hy3::Hy3File file = hy3::Hy3File::read(readAll(folder.path("wide.hy3")), "wide.hy3");
        QCOMPARE(file.rows[0].StopName, "桜町２丁目");
        QCOMPARE(file.rows[1].StopName, "東野４丁目");
        QCOMPARE(file.rows[1].Cols[0], 170);
        QCOMPARE(
            hy3::Hy3File::read(readAll(folder.path("plain.hy3")), "plain.hy3").rows[0].StopName,
            "桜町2丁目");
    }

    // A pole of a station takes the station's name and its reading, which the feed gives by
    // the station's name; its fare zone stays its own. --pole-names keeps the pole's.
    void polesTakeTheirStationsName() {
        const GtfsFeed feed =
            GtfsFeed()
                .with("stops.txt", "stop_id,stop_name,zone_id,location_type,parent_station\n"
                                   "P,川崎駅西口,,1,\nA,本町,ZA,0,\nB,市役所前,ZB,0,\n"
                                   "P-59,川崎駅西口59番のりば,ZC,0,P\n")
                .with("stop_times.txt", stopTimesOf("T1", {"A", "B", "P-59"}))
                .with("translations.txt", "trans_id,lang,translation\n"
                                          "川崎駅西口,ja-Hrkt,かわさきえきにしぐち\n"
                                          "市役所前,ja-Hrkt,しやくしょまえ\n");
        const TempFolder folder;
        QCOMPARE(importFeed(folder, feed).run.exitCode, 0);
        QCOMPARE(loadedNames(folder), QStringList({"本町", "市役所前", "川崎駅西口"}));
        QCOMPARE(announced(folder), QStringList({"次は、シヤクショマエです。",
                                                 "次は、終点、カワサキエキニシグチです。"}));
        QCOMPARE(writtenRows(folder)[2].Cols[0], 210); // ZA to ZC, the pole's zone
        const Import poles = importFeed(folder, feed, {"--pole-names"});
        QCOMPARE(poles.run.exitCode, 0);
        QCOMPARE(loadedNames(folder)[2], "川崎駅西口５９番のりば");
        QCOMPARE(announced(folder)[1], "次は、終点、川崎駅西口５９番のりばです。");
    }

    // A reading is said in katakana, so no は or へ in it can be read as a particle.
    void readingsAreSaidInKatakana_data() {
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("said");
        QTest::newRow("hiragana") << "はくちょうだい"
                                  << "ハクチョウダイ";
        QTest::newRow("small kana, iteration mark, long vowel") << "ゆゞしゃぽーと"
                                                                << "ユヾシャポート";
        QTest::newRow("katakana kept") << "ハクチョウダイ"
                                       << "ハクチョウダイ";
        QTest::newRow("letters widened") << "JRえきまえ"
                                         << "ＪＲエキマエ";
    }

    void readingsAreSaidInKatakana() {
        QFETCH(QString, reading);
        QFETCH(QString, said);
        const TempFolder folder;
        const GtfsFeed feed = GtfsFeed().with(
            "translations.txt",
            QStringLiteral("trans_id,lang,translation\n本町,ja-Hrkt,%1\n").arg(reading).toUtf8());
        QCOMPARE(importFeed(folder, feed).run.exitCode, 0);
        QCOMPARE(announced(folder)[0], "次は、" + said + "です。");
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::GtfsNamesTest)
#include "test_gtfs_names.moc"
