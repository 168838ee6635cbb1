#include "board/BoardLayout.h"
#include "board/Form1.h"
#include "media/Backlight.h"
#include "media/mdlModel.h"
#include "platform/AppError.h"
#include "support/FakeChoosers.h"
#include "support/FakeClock.h"
#include "support/FakeMessageBoxes.h"
#include "support/TestFiles.h"
#include "support/TestMain.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <sys/stat.h>

namespace fareboard::test {

namespace {

constexpr std::array<OleColor, 3> kColours{0x008000, 0x00C000, 0x4080FF};
constexpr QRgb kPanelColour = qRgb(200, 40, 60);

// The board as the model defaults leave it (ON2 with the ON1 face), and what the options
// choose for each backlight state: a colour of its own, the built-in face unless a test
// chooses a user panel.
struct Board {
    FakeChoosers choosers;
    FakeClock clock;
    Form1 form{choosers, clock};
    FakeMessageBoxes boxes;
    std::array<BacklightChoice, 3> choices{
        {{kColours[0], std::nullopt}, {kColours[1], std::nullopt}, {kColours[2], std::nullopt}}};
    Backlight backlight{form, boxes, [this](int state) {
                            if (state < 0 || state >= int(choices.size())) {
                                throw AppError(ErrorNumber::SubscriptOutOfRange);
                            }
                            return choices[size_t(state)];
                        }};

    Board() { form.setImgRes(2, form.imgRes(1)); }

    void chooseUserPanel(int state, const QString& path) {
        choices[size_t(state)].userPanel = path;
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

// A GIF of one colour, written here because Qt reads GIF but does not write it. Its LZW data
// are plain 3-bit codes, a clear code after every two pixels, so the code table never grows.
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

    constexpr int kClear = 4;
    constexpr int kEnd = 5;
    QByteArray data;
    quint32 bits = 0;
    int bitCount = 0;
    const auto code = [&](int value) {
        bits |= quint32(value) << bitCount;
        bitCount += 3;
        while (bitCount >= 8) {
            data.append(char(bits & 0xFF));
            bits >>= 8;
            bitCount -= 8;
        }
    };
    const int pixels = size.width() * size.height();
    for (int i = 0; i < pixels; ++i) {
        if (i % 2 == 0) {
            code(kClear);
        }
        code(0);
    }
    code(kEnd);
    if (bitCount > 0) {
        data.append(char(bits & 0xFF));
    }
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        gif.append(char(block.size())).append(block);
    }
    gif.append(char(0)).append(';');
    return gif;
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
        const auto saved = [](QSize size, const char* format) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            solidPicture(size, kPanelColour).save(&buffer, format);
            return bytes;
        };
        QTest::newRow("BMP") << "panel.bmp" << saved({596, 244}, "BMP") << QSize(596, 244);
        QTest::newRow("JPEG") << "panel.jpg" << saved({596, 244}, "JPEG") << QSize(596, 244);
        QTest::newRow("smaller GIF")
            << "panel.gif" << solidGif({300, 120}, kPanelColour) << QSize(300, 120);
        QTest::newRow("larger BMP") << "big.bmp" << saved({700, 300}, "BMP") << QSize(700, 300);
        // The kind is the file's content, not its name.
        QTest::newRow("JPEG named .bmp")
            << "jpeg.bmp" << saved({596, 244}, "JPEG") << QSize(596, 244);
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
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            solidPicture({596, 244}, kPanelColour).save(&buffer, "BMP");
            folder.write(kind, bytes.left(40));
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
        Board board;
        board.form.setImgRes(2, {});
        mdlModel model(
            board.form, board.boxes,
            {[](bool) {},
             [&](int state, OleColor colour) { board.choices[size_t(state)].labelColour = colour; },
             [&] { board.backlight.apply(0); }});
        board.backlight.apply(1);
        model.SetModelDefaults();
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
