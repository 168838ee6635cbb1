// Tests of the board's showing file: hand-made texts read leniently, and the file written whole.
#include "core/platform/AppError.h"
#include "core/settings/BoardShowingFile.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace fareboard::test {

// Checks the board's showing file from both ends. Texts go straight to parse(), which must make
// something of any bytes, while save() and load() are tried on real files in a temporary folder.
// Reading answers trouble with the defaults; writing over a folder throws an AppError.
class BoardShowingFileTest : public QObject {
    Q_OBJECT
private slots:
    void handMadeTexts_data();
    void handMadeTexts();
    void writtenFileReadsBack();
    void missingOversizedOrUnreadableFilesGiveTheDefaults();
    void writingMakesTheFolderAndRefusesWhatIsNoFile();
};

void BoardShowingFileTest::handMadeTexts_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<BoardShowing>("expected");
    // As the rows below show, the defaults are zoom 1, no screen name, background 0 and not always
    // on top.
    const BoardShowing defaults;
    QTest::addRow("empty") << QByteArray() << defaults;
    QTest::addRow("as written") << QByteArray("[Board]\nZoom=3\nScreen=HDMI-1\n"
                                              "Background=#00FF00\nAlwaysOnTop=true\n")
                                << BoardShowing{3, QStringLiteral("HDMI-1"), 0x00FF00, true};
    // Blue shows the byte order that green hides: #0000ff in the text is 0xFF0000 in the value,
    // with red in the lowest byte.
    QTest::addRow("windows line ends, spaces, any case")
        << QByteArray("[board]\r\n  zoom = 2 \r\nALWAYSONTOP=yes\r\nbackground=#0000ff\r\n")
        << BoardShowing{2, QString(), 0xFF0000, true};
    // Keys that stand before any section header count as the board's.
    QTest::addRow("no section, comments")
        << QByteArray("; mine\n# also mine\nZoom=4\n") << BoardShowing{4, {}, 0, false};
    // A number out of bounds goes to the nearest bound, here 4, and does not fall back to the
    // default.
    QTest::addRow("zoom out of its bounds is bounded")
        << QByteArray("Zoom=99\n") << BoardShowing{4, {}, 0, false};
    QTest::addRow("zoom below its bounds is bounded")
        << QByteArray("Zoom=-3\n") << BoardShowing{1, {}, 0, false};
    QTest::addRow("values that are none keep the defaults")
        << QByteArray("Zoom=big\nBackground=green\nAlwaysOnTop=maybe\n") << defaults;
    QTest::addRow("a short colour is none") << QByteArray("Background=#0F0\n") << defaults;
    // The Zoom=3 under [Other] must not leak through, and "1" means true just as "yes" does.
    QTest::addRow("another section's keys are not the board's")
        << QByteArray("[Other]\nZoom=3\n[Board]\nAlwaysOnTop=1\n") << BoardShowing{1, {}, 0, true};
    // None of these lines sets anything: one has no key, one no equals sign, and "2=3" is no
    // number, so zoom stays at 1.
    QTest::addRow("lines without a key") << QByteArray("=3\nZoom\n\n\nZoom=2=3\n") << defaults;
    // The 300 characters are dropped whole, not cut to a length that would name some other screen.
    QTest::addRow("a screen name too long is none")
        << (QByteArray("Screen=") + QByteArray(300, 'x')) << defaults;
    // The bytes are the name's four characters in UTF-8.
    QTest::addRow("a Japanese screen name")
        << QByteArray("Screen=\xE5\x8F\xB3\xE3\x81\xAE\xE7\x94\xBB\xE9\x9D\xA2\n")
        << BoardShowing{1, QStringLiteral("右の画面"), 0, false};
    // Zoom=2 comes right after a zero byte on its line, so its key is not plain "Zoom" and must
    // not be taken for it.
    static constexpr char kJunk[] = "\0\xFF\xFE=\n\0Zoom=2";
    // The length is given because the text holds zero bytes, at the first of which a QByteArray
    // made from the pointer alone would end. The 1 taken off is the literal's own closing zero.
    QTest::addRow("binary junk") << QByteArray(kJunk, sizeof kJunk - 1) << defaults;
}

void BoardShowingFileTest::handMadeTexts() {
    QFETCH(QByteArray, text);
    QFETCH(BoardShowing, expected);
    const BoardShowing read = BoardShowingFile::parse(text);
    // Field by field, so that a failure names the value that differs.
    QCOMPARE(read.zoom, expected.zoom);
    QCOMPARE(read.screen, expected.screen);
    QCOMPARE(read.background, expected.background);
    QCOMPARE(read.alwaysOnTop, expected.alwaysOnTop);
}

void BoardShowingFileTest::writtenFileReadsBack() {
    const TempFolder temp;
    const QString path = BoardShowingFile::path(temp.folder());
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("board.ini"));
    const BoardShowing showing{2, QStringLiteral("DP-2"), 0x00FF00, true};
    BoardShowingFile::save(path, showing);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Pins the written form to the byte: section line, order of keys, capital hex digits and bare
    // line feeds.
    QCOMPARE(file.readAll(), QByteArray("[Board]\nZoom=2\nScreen=DP-2\nBackground=#00FF00\n"
                                        "AlwaysOnTop=true\n"));
    QCOMPARE(BoardShowingFile::load(path), showing);
    // A name that cannot be one line of the file is not kept.
    BoardShowingFile::save(path, {1, QStringLiteral("a\nZoom=4"), 0, false});
    // Written as it stands, the name would put a second line "Zoom=4" into the file and could
    // change the zoom on reading.
    QCOMPARE(BoardShowingFile::load(path), BoardShowing{});
}

void BoardShowingFileTest::missingOversizedOrUnreadableFilesGiveTheDefaults() {
    const TempFolder temp;
    QCOMPARE(BoardShowingFile::load(temp.path(QStringLiteral("none.ini"))), BoardShowing{});
    QCOMPARE(BoardShowingFile::load(QString()), BoardShowing{});
    // An empty folder gives an empty path, which load() reads as no file, so the two can be
    // chained without a check.
    QCOMPARE(BoardShowingFile::path(QString()), QString());
    // The line takes 7 bytes, so the file is 7 over the limit. Were its beginning read all the
    // same, zoom would be 3 and not the default.
    const QByteArray big = "Zoom=3\n" + QByteArray(BoardShowingFile::kMaxBytes, '\n');
    QCOMPARE(BoardShowingFile::load(temp.write(QStringLiteral("big.ini"), big)), BoardShowing{});
    // A folder where the file should be is read as no file.
    QVERIFY(QDir(temp.folder()).mkdir(QStringLiteral("folder.ini")));
    QCOMPARE(BoardShowingFile::load(temp.path(QStringLiteral("folder.ini"))), BoardShowing{});
}

void BoardShowingFileTest::writingMakesTheFolderAndRefusesWhatIsNoFile() {
    const TempFolder temp;
    // Neither config nor fareboard exists yet, so save() has to make both levels.
    const QString nested = temp.path(QStringLiteral("config/fareboard/board.ini"));
    BoardShowingFile::save(nested, {3, {}, 0, false});
    QCOMPARE(BoardShowingFile::load(nested).zoom, 3);

    QVERIFY(QDir(temp.folder()).mkdir(QStringLiteral("folder.ini")));
    try {
        BoardShowingFile::save(temp.path(QStringLiteral("folder.ini")), {2, {}, 0, false});
        // Reached only if save() did not throw; QFAIL then ends the test.
        QFAIL("a folder was written over");
    } catch (const AppError& error) {
        QCOMPARE(error.number(), ErrorNumber::PathFileAccessError);
    }
    // The refusal must also leave the folder in place, not remove it to make way for the file.
    QVERIFY(QFileInfo(temp.path(QStringLiteral("folder.ini"))).isDir());
}

} // namespace fareboard::test

FAREBOARD_TEST_MAIN_GUILESS(fareboard::test::BoardShowingFileTest)

#include "test_board_showing_file.moc"
