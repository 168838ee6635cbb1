// Tests of Backlight: each state's face and label colour, and user panel pictures that fail.
#include "board/Backlight.h"
#include "board/Form1.h"
#include "board/OptionsApplier.h"
#include "board/mdlModel.h"
#include "core/board/BoardLayout.h"
#include "core/platform/AppError.h"
#include "core/settings/OptionsModel.h"
#include "support/FakeChoosers.h"
#include "support/FakeClock.h"
#include "support/FakeMessageBoxes.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <optional>
#include <variant>

#include <sys/stat.h>

namespace fareboard::test {

namespace {

constexpr std::array<OleColor, 3> kColours{0x008000, 0x00C000, 0x4080FF};
constexpr QRgb kPanelColour = qRgb(200, 40, 60);

// The bounds of Backlight::loadPanelPicture.
constexpr qint64 kPanelFileBound = Backlight::kMaxPanelFileBytes;
constexpr int kPanelDecodedMegabytes = Backlight::kMaxPanelDecodedMegabytes;

// The board as the model defaults leave it (ON2 with the ON1 face), and what the options
// choose for each backlight state: a colour of its own, the built-in face unless a test
// chooses a user panel.
struct Board {
    FakeChoosers choosers;
    FakeClock clock;
    Form1 form{choosers, clock};
    FakeMessageBoxes boxes;
    OptionsModel options{clock.now().date()};
    Backlight backlight{form, boxes, options};

    Board() {
        form.setImgRes(2, form.imgRes(1));
        for (int state = 0; state < 3; ++state) {
            options.setLabelColour(state, kColours[size_t(state)]);
        }
    }

    // The options set the panels one by one and choose a user panel for the state.
    void chooseUserPanel(int state, const QString& path) {
        options.setIndividualPanels(true);
        options.setUserPanelChosen(state, true);
        options.setPanelPath(state, path);
    }

    // The colour of every label, when all have the same; none otherwise.
    std::optional<OleColor> labelColour() {
        const OleColor first = Form1::foreColor(form.lblSeiriNum(1));
        for (int n = 2; n <= BoardLayout::kCellCount; ++n) {
            if (Form1::foreColor(form.lblSeiriNum(n)) != first) {
                return std::nullopt;
            }
        }
        return first;
    }

    // The board as it shows on the screen.
    QImage shot() { return form.grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

QImage solidPicture(QSize size, QRgb colour) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// A picture of one colour as the bytes of a file of the format.
QByteArray saved(QRgb colour, QSize size, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    solidPicture(size, colour).save(&buffer, format);
    return bytes;
}

// The LZW data (minimum code size 2) of so many pixels of colour 0. Code 0 is one pixel, and
// each code after it is the newest entry, which the decoder makes one pixel longer than the
// last: entry k holds k - 4 pixels. Once the table is full the longest run repeats, so even
// millions of pixels take a few kilobytes.
QByteArray solidLzw(qint64 pixels) {
    constexpr int kClear = 4;
    constexpr int kEnd = 5;
    constexpr int kTableSize = 4096;
    QByteArray data;
    quint32 bits = 0;
    int bitCount = 0;
    int width = 3;
    const auto send = [&](int value) {
        bits |= quint32(value) << bitCount;
        bitCount += width;
        while (bitCount >= 8) {
            data.append(char(bits & 0xFF));
            bits >>= 8;
            bitCount -= 8;
        }
    };
    send(kClear);
    send(0);
    int entries = kEnd + 1; // the decoder's next free entry
    for (qint64 left = pixels - 1; left > 0;) {
        // The decoder adds an entry for every code after the first, while the table has room.
        const bool adds = entries < kTableSize;
        entries += adds ? 1 : 0;
        const qint64 run = std::min<qint64>(left, entries - 1 - 4);
        send(run == 1 ? 0 : int(run) + 4);
        left -= run;
        if (adds && entries == (1 << width) && width < 12) {
            ++width;
        }
    }
    send(kEnd);
    if (bitCount > 0) {
        data.append(char(bits & 0xFF));
    }
    return data;
}

// A GIF of one colour, written here because Qt reads GIF but does not write it.
QByteArray solidGif(QSize size, QRgb colour) {
    QByteArray gif("GIF89a");
    const auto word = [&gif](int value) {
        gif.append(char(value & 0xFF)).append(char(value >> 8));
    };
    word(size.width());
    word(size.height());
    gif.append(char(0x80)).append(char(0)).append(char(0)); // two-colour table
    gif.append(char(qRed(colour))).append(char(qGreen(colour))).append(char(qBlue(colour)));
    gif.append(3, char(0));
    gif.append(',');
    word(0);
    word(0);
    word(size.width());
    word(size.height());
    gif.append(char(0)).append(char(2)); // no local table; LZW minimum code size 2
    const QByteArray data = solidLzw(qint64(size.width()) * size.height());
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        gif.append(char(block.size())).append(block);
    }
    gif.append(char(0)).append(';');
    return gif;
}

// Bytes read by this process so far, where the system counts them.
std::optional<qint64> bytesReadSoFar() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar: ")) {
            return line.mid(7).toLongLong();
        }
    }
    return std::nullopt;
}

// The picture of a user panel file, or the number of the error that refused it.
std::variant<QImage, ErrorNumber> loadPanel(const QString& path) {
    try {
        return Backlight::loadPanelPicture(path);
    } catch (const AppError& error) {
        return error.number();
    }
}

bool near(QRgb a, QRgb b) {
    return qAbs(qRed(a) - qRed(b)) <= 6 && qAbs(qGreen(a) - qGreen(b)) <= 6 &&
           qAbs(qBlue(a) - qBlue(b)) <= 6;
}

} // namespace

// The backlight buttons' work on the board: the face of each state and the label colours,
// with built-in and user panels, and the files a user may have given.
class BacklightTest : public QObject {
    Q_OBJECT

private slots:
    void builtInFaces_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("face");
        QTest::newRow("OFF") << 0 << 0;
        QTest::newRow("ON1") << 1 << 1;
        // This model lights ON2 with the ON1 face.
        QTest::newRow("ON2") << 2 << 1;
    }
    void builtInFaces() {
        QFETCH(int, state);
        QFETCH(int, face);
        Board board;
        board.form.setPicture({});
        board.backlight.apply(state);
        QCOMPARE(board.form.Picture(), board.form.imgRes(face));
        QCOMPARE(board.labelColour(), kColours[size_t(state)]);
        QVERIFY(board.boxes.shown().isEmpty());
    }

    // Each picture file kind becomes the face, drawn from the top-left at its own size: a
    // smaller one leaves grey at the right and bottom, a larger one is cut there.
    void userPanels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::newRow("BMP") << "panel.bmp" << saved(kPanelColour, {596, 244}, "BMP")
                             << QSize(596, 244);
        QTest::newRow("JPEG") << "panel.jpg" << saved(kPanelColour, {596, 244}, "JPEG")
                              << QSize(596, 244);
        QTest::newRow("smaller GIF")
            << "panel.gif" << solidGif({300, 120}, kPanelColour) << QSize(300, 120);
        QTest::newRow("larger BMP")
            << "big.bmp" << saved(kPanelColour, {700, 300}, "BMP") << QSize(700, 300);
        // The kind is the file's content, not its name.
        QTest::newRow("JPEG named .bmp")
            << "jpeg.bmp" << saved(kPanelColour, {596, 244}, "JPEG") << QSize(596, 244);
    }
    void userPanels() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        const TempFolder folder;
        Board board;
        board.chooseUserPanel(1, folder.write(name, bytes));

        board.backlight.apply(1);
        QVERIFY(board.boxes.shown().isEmpty());
        QCOMPARE(board.form.Picture().size(), size);
        QCOMPARE(board.labelColour(), kColours[1]);
        const QImage shot = board.shot();
        // Where no element stands: the top-left corner, and the bottom-right one.
        const QPoint topLeft(4, 4);
        const QPoint bottomRight(591, 239);
        QVERIFY(!board.form.childAt(topLeft) && !board.form.childAt(bottomRight));
        QVERIFY(near(shot.pixel(topLeft), kPanelColour));
        const bool covers = size.width() > bottomRight.x() && size.height() > bottomRight.y();
        QVERIFY(near(shot.pixel(bottomRight), covers ? kPanelColour : qRgb(0xC0, 0xC0, 0xC0)));
        if (!covers) {
            QVERIFY(near(shot.pixel(size.width() - 2, 4), kPanelColour));
            QVERIFY(near(shot.pixel(size.width() + 2, 4), qRgb(0xC0, 0xC0, 0xC0)));
        }
    }

    // A user panel that cannot be the face leaves the face as it was; the labels take the
    // state's colour all the same. A file that is gone, or no file, goes unsaid; a file that
    // is there but no picture is reported.
    void unusablePanels_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        const QString notAPicture = QStringLiteral("エラーです。\n\nエラーコード：481　指定した画像"
                                                   "の内容が不正です。この部分では扱えません。");
        QTest::newRow("deleted") << "deleted" << QString();
        QTest::newRow("folder") << "folder" << QString();
        QTest::newRow("FIFO") << "fifo" << QString();
        QTest::newRow("empty path") << "empty path" << QString();
        QTest::newRow("not a picture") << "text" << notAPicture;
        QTest::newRow("empty file") << "empty" << notAPicture;
        QTest::newRow("cut short") << "cut" << notAPicture;
    }
    void unusablePanels() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        const TempFolder folder;
        QString path = folder.path(kind);
        if (kind == "deleted") {
            QVERIFY(solidPicture({596, 244}, kPanelColour).save(path, "BMP"));
            QVERIFY(QFile::remove(path));
        } else if (kind == "folder") {
            QVERIFY(QDir().mkdir(path));
        } else if (kind == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == "empty path") {
            path.clear();
        } else if (kind == "text") {
            folder.write(kind, "停留所,運賃\r\n");
        } else if (kind == "empty") {
            folder.write(kind, {});
        } else if (kind == "cut") {
            folder.write(kind, saved(kPanelColour, {596, 244}, "BMP").left(40));
        }
        Board board;
        board.backlight.apply(1);
        const QImage before = board.form.Picture();
        board.chooseUserPanel(0, path);

        board.backlight.apply(0);
        QCOMPARE(board.form.Picture(), before);
        QCOMPARE(board.labelColour(), kColours[0]);
        if (message.isEmpty()) {
            QVERIFY(board.boxes.shown().isEmpty());
            return;
        }
        QCOMPARE(board.boxes.texts(), QStringList{message});
        const FakeMessageBoxes::Shown& shown = board.boxes.shown().first();
        QCOMPARE(shown.caption, QStringLiteral("エラー"));
        QCOMPARE(shown.icon, MessageIcon::Error);
        QCOMPARE(shown.buttons, MessageButtons::Ok);
    }

    // A user panel file is read no further than its size bound: at the bound it is a panel;
    // a byte over it, or far over it, it is refused after no more than the bound and a byte.
    void panelFileSizeBound_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("loads");
        QTest::newRow("at the bound") << kPanelFileBound << true;
        QTest::newRow("a byte over") << kPanelFileBound + 1 << false;
        QTest::newRow("16 times over") << 16 * kPanelFileBound << false;
    }
    void panelFileSizeBound() {
        QFETCH(qint64, size);
        QFETCH(bool, loads);
        const TempFolder folder;
        // A whole picture first; the rest is a hole in the file, so it costs no disk.
        const QString path =
            folder.write(QStringLiteral("panel.bmp"), saved(kPanelColour, {596, 244}, "BMP"));
        QFile file(path);
        QVERIFY(file.resize(size));
        file.close();

        const std::optional<qint64> readBefore = bytesReadSoFar();
        const std::variant<QImage, ErrorNumber> loaded = loadPanel(path);
        const std::optional<qint64> readAfter = bytesReadSoFar();
        if (loads) {
            QVERIFY(std::holds_alternative<QImage>(loaded));
            QCOMPARE(std::get<QImage>(loaded).size(), QSize(596, 244));
        } else {
            QVERIFY(std::holds_alternative<ErrorNumber>(loaded));
            QCOMPARE(std::get<ErrorNumber>(loaded), ErrorNumber::InvalidPicture);
        }
        if (readBefore && readAfter) {
            // What else the process reads meanwhile: the count's own file, and little more.
            constexpr qint64 kOtherReads = 64 * 1024;
            QCOMPARE_LE(*readAfter - *readBefore, kPanelFileBound + 1 + kOtherReads);
        }
    }

    // A user panel is decoded only within the decode bound, as four bytes a pixel: a small
    // file of a whole picture that needs more is refused.
    void panelDecodeBound_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("loads");
        constexpr int kWidth = 4096;
        constexpr int kRows = kPanelDecodedMegabytes * 1024 * 1024 / (kWidth * 4);
        QTest::newRow("at the bound") << QSize(kWidth, kRows) << true;
        QTest::newRow("a row over") << QSize(kWidth, kRows + 1) << false;
        // Far beyond it (where Qt's GIF reader has a bound of its own too).
        QTest::newRow("20000 x 20000") << QSize(20000, 20000) << false;
    }
    void panelDecodeBound() {
        QFETCH(QSize, size);
        QFETCH(bool, loads);
        const TempFolder folder;
        const QByteArray gif = solidGif(size, kPanelColour);
        QVERIFY(gif.size() < 200 * 1024);
        const std::variant<QImage, ErrorNumber> loaded =
            loadPanel(folder.write(QStringLiteral("panel.gif"), gif));
        if (loads) {
            QVERIFY(std::holds_alternative<QImage>(loaded));
            const QImage& picture = std::get<QImage>(loaded);
            QCOMPARE(picture.size(), size);
            QCOMPARE(picture.pixel(size.width() - 1, size.height() - 1), kPanelColour);
        } else {
            QVERIFY(std::holds_alternative<ErrorNumber>(loaded));
            QCOMPARE(std::get<ErrorNumber>(loaded), ErrorNumber::InvalidPicture);
        }
    }

    // The message of each failure number, with the ending of its row.
    void failureTexts_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("ending");
        const QString internal = QStringLiteral("　内部的なエラーです。そらふね交通へ報告してくだ"
                                                "さい。エラー場所：frmCtl.Option4_Click()");
        const QString notFound =
            QStringLiteral("　画像ファイルが見つからないか、指定している場所が不正です。");
        const QString device = QStringLiteral("　デバイスエラーもしくは準備が出来ていません。");
        QTest::newRow("7") << 7 << internal;
        QTest::newRow("28") << 28 << internal;
        QTest::newRow("51") << 51 << internal;
        QTest::newRow("53") << 53 << notFound;
        QTest::newRow("75") << 75 << notFound;
        QTest::newRow("76") << 76 << notFound;
        QTest::newRow("57") << 57 << device;
        QTest::newRow("68") << 68 << device;
        QTest::newRow("481") << 481
                             << QStringLiteral(
                                    "　指定した画像の内容が不正です。この部分では扱えません。");
        QTest::newRow("70") << 70 << QString();
        QTest::newRow("9") << 9 << QString();
    }
    void failureTexts() {
        QFETCH(int, number);
        QFETCH(QString, ending);
        QCOMPARE(BacklightTexts::failure(number), QStringLiteral("エラーです。\n\nエラーコード：") +
                                                      QString::number(number) + ending);
    }

    // The model's defaults light the board OFF through the options and the backlight.
    void modelDefaultsLightTheBoardOff() {
        struct LightsOff : OptionsApplier {
            Backlight& backlight;
            explicit LightsOff(Backlight& lights) : backlight(lights) {}
            void SetProp() override { backlight.apply(0); }
        };
        Board board;
        board.form.setImgRes(2, {});
        mdlModel model(board.form, board.boxes, board.options);
        board.backlight.apply(1);
        LightsOff applier(board.backlight);
        model.SetModelDefaults(applier);
        QCOMPARE(board.form.Picture(), board.form.imgRes(0));
        QCOMPARE(board.labelColour(), OleColor(0x008000));
        board.backlight.apply(2);
        QCOMPARE(board.form.Picture(), board.form.imgRes(1));
        QCOMPARE(board.labelColour(), OleColor(0x00C000));
    }
};

} // namespace fareboard::test

FAREBOARD_TEST_MAIN(fareboard::test::BacklightTest)

#include "test_backlight.moc"
