// Tests of ReadingsList: lines read, faults told, words applied.
#include "core/platform/ShiftJis.h"
#include "core/speech/ReadingsList.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QDir>
#include <QTest>

namespace fareboard::test {

namespace {

using Kind = ReadingsProblem::Kind;
using Problems = std::vector<ReadingsProblem>;
// Each entry as "表記=よみ" or "表記=よみ=file name".
using Shown = QStringList;

QByteArray utf8(const char* text) {
    return QByteArray(text);
}

// The @ and number at the end are the entry's line in the file, so each row also checks how lines
// are counted. A recording is cut to its file name, because its full path depends on the folder
// given to parse() and on the platform.
Shown shown(const ReadingsList& list) {
    Shown lines;
    for (const ReadingEntry& entry : list.entries()) {
        QString line = entry.written + u'=' + entry.reading;
        if (!entry.recording.isEmpty()) {
            line += u'=' + QDir::fromNativeSeparators(entry.recording).section(u'/', -1);
        }
        lines << line + u'@' + QString::number(entry.line);
    }
    return lines;
}

} // namespace

// Most tests hand bytes to parse() and compare entries and problems. Only those about folders and
// missing files go through read(), with a temporary folder that must live until the last check.
class ReadingsListTest : public QObject {
    Q_OBJECT

private slots:
    void readsLines_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Shown>("entries");
        QTest::addColumn<Problems>("problems");
        QTest::newRow("two lines, hiragana taken as katakana")
            << utf8("御崎,みさき\n母恋,ボコイ\n") << Shown{"御崎=ミサキ@1", "母恋=ボコイ@2"}
            << Problems{};
        QTest::newRow("header, byte-order mark, CRLF, blanks and comments")
            << utf8("\xEF\xBB\xBF表記,よみ,音声\r\n\r\n# 熊本の名前\r\n 原 , ばる \r\n")
            << Shown{"原=バル@4"} << Problems{};
        // On the second line the same words are an ordinary entry, with よみ turned into ヨミ.
        QTest::newRow("a header only on the first line")
            << utf8("原,ばる\n表記,よみ\n") << Shown{"原=バル@1", "表記=ヨミ@2"} << Problems{};
        QTest::newRow("a quoted 表記 with a comma, a recording, trailing empty cells")
            << utf8("\"駅前,北口\",えきまえきたぐち\n緑ヶ丘,みどりがおか,midori.wav,,\n")
            << Shown{"駅前,北口=エキマエキタグチ@1", "緑ヶ丘=ミドリガオカ=midori.wav@2"}
            << Problems{};
        // Half-width ﾄﾞ is two characters and becomes the single ド, so the reading is shorter than
        // the cell it came from.
        QTest::newRow("half-width kana and the long-vowel mark")
            << utf8("大通,ｵｵﾄﾞｰﾘ\n") << Shown{"大通=オオドーリ@1"} << Problems{};
        QTest::newRow("faulty lines are left out, the rest used")
            << utf8("原\n,ばる\n原,Baru\n原,\n\"原,ばる\n原,ばる,a.wav,x\n大津,おおつ\n")
            << Shown{"大津=オオツ@7"}
            << Problems{{1, Kind::WrongFieldCount}, {2, Kind::EmptyWritten},
                        {3, Kind::NotKana},         {4, Kind::NotKana},
                        {5, Kind::UnclosedQuote},   {6, Kind::WrongFieldCount}};
        QTest::newRow("a second line of one 表記: the first holds")
            << utf8("原,はら\n原,ばる\n") << Shown{"原=ハラ@1"} << Problems{{2, Kind::Duplicate}};
        // Duplicates are found after widths are made equal, so １丁目 repeats 1丁目. The entry kept is
        // the first, written as it stood there.
        QTest::newRow("the same 表記 in another width")
            << utf8("1丁目,いっちょうめ\n１丁目,いちちょうめ\n") << Shown{"1丁目=イッチョウメ@1"}
            << Problems{{2, Kind::Duplicate}};
        // This problem does not cost the line: the entry stays, without its recording. The faults
        // in the rows above drop the whole line.
        QTest::newRow("a sound file that is neither WAV nor MP3: the reading alone")
            << utf8("原,ばる,baru.ogg\n") << Shown{"原=バル@1"}
            << Problems{{1, Kind::NotASoundFile}};
    }
    void readsLines() {
        QFETCH(QByteArray, bytes);
        QFETCH(Shown, entries);
        QFETCH(Problems, problems);
        const ReadingsList list = ReadingsList::parse(bytes, QStringLiteral("/data"));
        QCOMPARE(shown(list), entries);
        QCOMPARE(list.problems(), problems);
        QCOMPARE(list.problemCount(), int(problems.size()));
    }

    void readsShiftJis() {
        // The encoder's result is dereferenced at once, so the text here must hold only characters
        // that Shift_JIS has.
        const QByteArray bytes = *sjis::encode(QStringLiteral("御崎,みさき\r\n母恋,ぼこい\r\n"));
        const ReadingsList list = ReadingsList::parse(bytes);
        QVERIFY(list.isShiftJis());
        QCOMPARE(shown(list), (Shown{"御崎=ミサキ@1", "母恋=ボコイ@2"}));
        // A line that is not Shift_JIS either is left out alone.
        const QByteArray broken = bytes + QByteArray("\x82\xFF,\x82\xA0\r\n");
        const ReadingsList partly = ReadingsList::parse(broken);
        QCOMPARE(partly.entries().size(), size_t(2));
        QCOMPARE(partly.problems(), (Problems{{3, Kind::NotReadable}}));
    }

    // A relative recording is joined to the folder of the list, and an absolute one is kept.
    // Neither sound file exists here, so reading a list must not depend on their being present.
    void recordingsAreFoundFromTheListsFolder() {
        const TempFolder folder;
        const QString path = folder.write(QStringLiteral("readings.csv"),
                                          utf8("緑ヶ丘,みどりがおか,voice/midori.mp3\n"
                                               "原,ばる,/sounds/baru.wav\n"));
        const ReadingsList list = ReadingsList::read(path);
        QVERIFY(!list.error());
        QCOMPARE(list.entries()[0].recording, QDir(folder.folder()).filePath("voice/midori.mp3"));
        QCOMPARE(list.entries()[1].recording, QStringLiteral("/sounds/baru.wav"));
    }

    // A list that does not exist is a normal state and gives no error. A path that exists but
    // cannot be read as a file, such as a folder, must be told apart from it.
    void aMissingListIsEmptyAndAFolderIsAnError() {
        const TempFolder folder;
        const ReadingsList missing =
            ReadingsList::read(folder.path(QStringLiteral("readings.csv")));
        QVERIFY(missing.isEmpty());
        QVERIFY(!missing.error());
        QVERIFY(ReadingsList::read(folder.folder()).error());
    }

    // Positions in the text are 本町通 at 0 to 2, 1丁目 at 3 to 5 and 本 at 6. At 0 the entries 本, 本町
    // and 本町通 all match, and the longest must win whatever their order in the list.
    void findsTheLongestFirst() {
        const ReadingsList list = ReadingsList::parse(
            utf8("本町,ほんまち\n本町通,ほんまちどおり\n本,もと\n１丁目,いっちょうめ\n"));
        // The text is in the speech's form: NFKC, so full-width digits are ASCII.
        const QString text = QStringLiteral("本町通1丁目本");
        qsizetype length = 0;
        const ReadingEntry* first = list.longestAt(text, 0, &length);
        QVERIFY(first);
        QCOMPARE(first->written, QStringLiteral("本町通"));
        QCOMPARE(length, 3);
        // The entry was written with a full-width １ but matches the ASCII digit. The length is
        // counted in the text, so a caller can step on by it.
        const ReadingEntry* second = list.longestAt(text, 3, &length);
        QVERIFY(second);
        QCOMPARE(second->reading, QStringLiteral("イッチョウメ"));
        QCOMPARE(length, 3);
        // 丁 lies inside a match but begins no entry, so the result is null.
        QVERIFY(!list.longestAt(text, 4));
        QCOMPARE(list.longestAt(text, 6)->reading, QStringLiteral("モト"));
        // 7 is the end of the text, a position that must be accepted and give null.
        QVERIFY(!list.longestAt(text, 7));
    }

    void writesWhatItReads() {
        const std::vector<ReadingEntry> entries{
            {QStringLiteral("御崎"), QStringLiteral("ミサキ"), QString(), 2},
            {QStringLiteral("駅前,北口"), QStringLiteral("エキマエキタグチ"), QString(), 3},
            {QStringLiteral("緑ヶ丘"), QStringLiteral("ミドリガオカ"), QStringLiteral("m.wav"), 4}};
        const QByteArray bytes = ReadingsList::fileBytes(entries);
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(ReadingsList::parse(bytes).entries(), entries);
    }

    // A feed's readings are added to the user's list: the user's lines stay byte for byte,
    // 表記 already there are not added again, and the lines are in the list's own encoding.
    void addsWithoutTouchingTheUsersLines_data() {
        QTest::addColumn<bool>("shiftJis");
        QTest::newRow("UTF-8") << false;
        QTest::newRow("Shift_JIS") << true;
    }
    void addsWithoutTouchingTheUsersLines() {
        QFETCH(bool, shiftJis);
        // The last line has no line break. The first added line would otherwise run into it, which
        // is why the result must begin with the old bytes followed by CRLF.
        const QString users = QStringLiteral("# 自分の読み\r\n原,ばる\r\n白鳥台,しらとりだい");
        const QByteArray existing = shiftJis ? *sjis::encode(users) : users.toUtf8();
        // One entry for each case: 原 is already in the user's list with another reading, 太平橋 is
        // new, and 𠮷野 is new but cannot be written in Shift_JIS.
        const std::vector<ReadingEntry> feed{
            {QStringLiteral("原"), QStringLiteral("ハラ"), QString(), 0},
            {QStringLiteral("太平橋"), QStringLiteral("タイヘイバシ"), QString(), 0},
            {QStringLiteral("𠮷野"), QStringLiteral("ヨシノ"), QString(), 0}};
        int added = 0;
        const QByteArray bytes = ReadingsList::withAdded(existing, feed, &added);
        QVERIFY(bytes.startsWith(existing + "\r\n"));
        const ReadingsList list = ReadingsList::parse(bytes);
        QCOMPARE(list.isShiftJis(), shiftJis);
        // The user's バル holds against the feed's ハラ.
        QCOMPARE(list.find(QStringLiteral("原"))->reading, QStringLiteral("バル"));
        QCOMPARE(list.find(QStringLiteral("太平橋"))->reading, QStringLiteral("タイヘイバシ"));
        // Shift_JIS cannot hold 𠮷.
        QCOMPARE(list.find(QStringLiteral("𠮷野")) != nullptr, !shiftJis);
        // UTF-8 takes 太平橋 and 𠮷野, Shift_JIS only 太平橋. An entry that cannot be encoded is left out
        // and not counted.
        QCOMPARE(added, shiftJis ? 1 : 2);
        QVERIFY(list.problems().empty());
        // Nothing new: the same bytes.
        QCOMPARE(ReadingsList::withAdded(bytes, feed, &added), bytes);
        // The count is set anew by each call, not added to: it was 1 or 2 before this one.
        QCOMPARE(added, 0);
    }

    // With no bytes to keep, the result is a complete file, the same as fileBytes() makes,
    // byte-order mark included.
    void aNewListIsWrittenWhole() {
        int added = 0;
        const QByteArray bytes = ReadingsList::withAdded(
            QByteArray(), {{QStringLiteral("原"), QStringLiteral("バル"), QString(), 0}}, &added);
        QCOMPARE(bytes,
                 ReadingsList::fileBytes({{QStringLiteral("原"), QStringLiteral("バル"), {}, 0}}));
        QCOMPARE(added, 1);
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::ReadingsListTest)
#include "test_readings_list.moc"
