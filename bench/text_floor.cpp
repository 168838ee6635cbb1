// The honest floor of the program's start: the least a Qt program must do to show what the
// program shows. It maps the same two windows at the same sizes in the same order (the control
// panel at the bottom-right corner, then the frameless, rounded board at the top-left one) and
// draws the texts both show at the start, in the same fonts, straight with QPainter over flat
// fills where the program draws its face picture and its controls. Built with the program's
// flags; it reports the board's first paint as the program does.
#include "app/StartupTrace.h"
#include "core/board/BoardLayout.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QWidget>

#include <array>

namespace {

using namespace fareboard::BoardLayout;

enum FaceId {
    kCaption,   // the panel's captions
    kDigitKey,  // the keypad's digits
    kRouteKey,  // "系統", "区間"
    kReadout,   // the route readout
    kUnlit,     // the cells' unlit segments
    kSmallWord, // the face's "整理券"
    kLargeWord, // the face's "運", "賃"
    kKana,      // the face's "で", "す"
    kNumbers,   // the face's ticket numbers
    kPlate,     // the face's plate
    kFaceCount
};

struct FaceDesign {
    const char* family;
    qreal pointSize; // 0: by pixels
    int pixelSize;
    bool bold;
    bool italic;
    int stretch;
    int letterSpacing;
};

// The fonts as the program sets them (the segments' stretch as it works it out for DSEG7's
// 0.8-em advance: one position of 13 pixels).
constexpr std::array<FaceDesign, kFaceCount> kFaces{{
    {"IPAPGothic", 9.0, 0, false, false, 0, 0},
    {"IPAPGothic", 15.75, 0, true, false, 0, 0},
    {"IPAPGothic", 8.25, 0, false, false, 0, 0},
    {"IPAGothic", 14.25, 0, false, false, 0, 0},
    {"DSEG7 Classic", 0, 18, true, true, 89, 0},
    {"IPAGothic", 0, 13, true, false, 0, 0},
    {"IPAGothic", 0, 36, true, false, 0, 0},
    {"IPAGothic", 0, 30, true, false, 0, 0},
    {"IPAGothic", 0, 17, true, false, 118, -7},
    {"IPAGothic", 0, 11, false, false, 0, 0},
}};

QFont fontOf(FaceId id) {
    const FaceDesign& design = kFaces[size_t(id)];
    QFont font(QString::fromLatin1(design.family));
    if (design.pointSize > 0) {
        font.setPointSizeF(design.pointSize);
    } else {
        font.setPixelSize(design.pixelSize);
    }
    font.setBold(design.bold);
    font.setItalic(design.italic);
    if (design.stretch != 0) {
        font.setStretch(design.stretch);
    }
    if (design.letterSpacing != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, design.letterSpacing);
    }
    if (id == kUnlit) {
        font.setKerning(false);
        font.setStyleStrategy(QFont::NoFontMerging);
        font.setHintingPreference(QFont::PreferNoHinting);
    } else if (id >= kSmallWord) {
        font.setStyleStrategy(QFont::PreferAntialias);
    }
    return font;
}

struct Fill {
    QRect rect;
    QRgb colour;
};

struct Text {
    QPointF baseline;
    const char16_t* text;
    FaceId face;
    QRgb colour;
};

// What the panel draws at the start, where its style puts it (bench/start_texts prints it): the
// control faces, then the captions on their baselines.
constexpr std::array<Fill, 33> kPanelFills{{
    {{19, 7, 103, 22}, 0x202020},   {{24, 117, 30, 26}, 0xe0e0e0},   {{24, 89, 30, 26}, 0xe0e0e0},
    {{56, 89, 30, 26}, 0xe0e0e0},   {{88, 89, 30, 26}, 0xe0e0e0},    {{24, 61, 30, 26}, 0xe0e0e0},
    {{56, 61, 30, 26}, 0xe0e0e0},   {{88, 61, 30, 26}, 0xe0e0e0},    {{24, 34, 30, 26}, 0xe0e0e0},
    {{56, 34, 30, 26}, 0xe0e0e0},   {{88, 34, 30, 26}, 0xe0e0e0},    {{56, 117, 30, 26}, 0xffff00},
    {{88, 117, 30, 26}, 0xffff00},  {{24, 146, 92, 21}, 0xefefef},   {{142, 5, 85, 25}, 0xefefef},
    {{138, 33, 43, 50}, 0xffff00},  {{182, 33, 46, 50}, 0xffff00},   {{139, 84, 86, 85}, 0x969696},
    {{144, 102, 37, 30}, 0xefefef}, {{183, 102, 37, 30}, 0xefefef},  {{144, 135, 37, 28}, 0xefefef},
    {{183, 135, 37, 28}, 0xefefef}, {{236, 22, 33, 24}, 0xf08040},   {{271, 22, 33, 24}, 0xefefef},
    {{306, 22, 33, 24}, 0xefefef},  {{296, 63, 44, 16}, 0xffffff},   {{235, 81, 105, 15}, 0xd0d0d0},
    {{296, 96, 44, 16}, 0xffffff},  {{235, 114, 105, 15}, 0xd0d0d0}, {{236, 131, 13, 13}, 0xffffff},
    {{230, 150, 56, 20}, 0xefefef}, {{286, 150, 58, 20}, 0xefefef},  {{329, 3, 22, 20}, 0xefefef},
}};

constexpr std::array<Text, 35> kPanelTexts{{
    {{77.75, 24.5}, u"-", kReadout, 0xff8000},
    {{32.39, 137.19}, u"0", kDigitKey, 0x000000},
    {{32.39, 109.19}, u"1", kDigitKey, 0x000000},
    {{64.39, 109.19}, u"2", kDigitKey, 0x000000},
    {{96.39, 109.19}, u"3", kDigitKey, 0x000000},
    {{32.39, 81.19}, u"4", kDigitKey, 0x000000},
    {{64.39, 81.19}, u"5", kDigitKey, 0x000000},
    {{96.39, 81.19}, u"6", kDigitKey, 0x000000},
    {{32.39, 54.19}, u"7", kDigitKey, 0x000000},
    {{64.39, 54.19}, u"8", kDigitKey, 0x000000},
    {{96.39, 54.19}, u"9", kDigitKey, 0x000000},
    {{60, 133.75}, u"系統", kRouteKey, 0x000000},
    {{92, 133.75}, u"区間", kRouteKey, 0x000000},
    {{51.41, 160.61}, u"リセット", kCaption, 0x000000},
    {{160.5, 21.61}, u"表示消去", kCaption, 0xbebebe},
    {{143.25, 55.61}, u"データ", kCaption, 0xbebebe},
    {{148.77, 68.61}, u"戻し", kCaption, 0xbebebe},
    {{188.75, 55.61}, u"データ", kCaption, 0xbebebe},
    {{194.33, 68.61}, u"送り", kCaption, 0xbebebe},
    {{139, 95.56}, u"音合使用可", kCaption, 0xffff00},
    {{151.77, 121.11}, u"戻し", kCaption, 0xbebebe},
    {{190.83, 121.11}, u"送り", kCaption, 0xbebebe},
    {{156.5, 153.11}, u"■", kCaption, 0xbebebe},
    {{189.5, 153.11}, u"調整", kCaption, 0xbebebe},
    {{231, 15.56}, u"バックライト", kCaption, 0xffffff},
    {{240.86, 38.11}, u"OFF", kCaption, 0x000000},
    {{274.39, 38.11}, u"ON1", kCaption, 0x000000},
    {{309.39, 38.11}, u"ON2", kCaption, 0x000000},
    {{235, 76.11}, u"ｽｸﾛｰﾙ速度", kCaption, 0xffffff},
    {{328.45, 75.11}, u"1", kCaption, 0x000000},
    {{235, 109.11}, u"ｽｸﾛｰﾙ間隔", kCaption, 0xffffff},
    {{328.45, 108.11}, u"0", kCaption, 0x000000},
    {{254, 141.61}, u"深夜料金", kCaption, 0xffffff},
    {{241.27, 164.11}, u"設定...", kCaption, 0x000000},
    {{294, 164.11}, u"ﾊﾞｰｼﾞｮﾝ", kCaption, 0x000000},
}};
constexpr Text kPreviewKey{{332.45, 17.11}, u">>", kCaption, 0x000000};

constexpr QSize kPanelSize{353, 173};
constexpr QRgb kFrame = 0xcbc7ba;
constexpr QRgb kFaceBlack = 0x0a0a0a;
constexpr QRgb kWindowSmoke = 0x343436;
constexpr QRgb kStripGrey = 0x808080;
constexpr QRgb kCellGrey = 0x808080;
constexpr QRgb kUnlitSegment = 0x969696;
constexpr QRgb kPrint = 0xf0f0ec;
constexpr int kBezel = 7;
// Four positions of 13 pixels end on each cell's right edge; the glyphs sit on whole pixels.
constexpr int kPositions = 4;
constexpr int kPositionWidth = 13;
constexpr int kSegmentBaseline = 19;
// The print between the stop-name window and the grid, downward.
constexpr int kPrintLeft = 70;
constexpr int kPrintWidth = 59;

class Canvas : public QWidget {
public:
    explicit Canvas(Qt::WindowFlags flags) : QWidget(nullptr, flags) {
        for (int id = 0; id < kFaceCount; ++id) {
            m_fonts[size_t(id)] = fontOf(FaceId(id));
        }
    }

protected:
    void draw(QPainter& painter, const Text& text) {
        painter.setFont(m_fonts[size_t(text.face)]);
        painter.setPen(QColor(text.colour));
        painter.drawText(text.baseline, QString::fromUtf16(text.text));
    }
    void drawCentred(QPainter& painter, const QRect& rect, FaceId face, const QString& text) {
        painter.setFont(m_fonts[size_t(face)]);
        painter.drawText(rect, Qt::AlignCenter, text);
    }

private:
    std::array<QFont, kFaceCount> m_fonts;
};

class Panel : public Canvas {
public:
    Panel()
        : Canvas(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
        setWindowTitle(QStringLiteral("集中操作盤"));
        setFixedSize(kPanelSize);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        for (const Fill& fill : kPanelFills) {
            painter.fillRect(fill.rect, QColor(fill.colour));
        }
        for (const Text& text : kPanelTexts) {
            draw(painter, text);
        }
        draw(painter, kPreviewKey);
    }
};

QString fullWidthNumber(int n) {
    QString text = QString::number(n);
    for (QChar& c : text) {
        c = QChar(c.unicode() - u'0' + u'０');
    }
    return text;
}

class Board : public Canvas {
public:
    Board() : Canvas(Qt::Window | Qt::FramelessWindowHint) {
        setWindowTitle(QStringLiteral("バステラボード - 型番:517"));
        setFixedSize(kWindowSize);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void shape() {
        QPainterPath outline;
        outline.addRoundedRect(QRectF(rect()), kCornerEllipse / 2.0, kCornerEllipse / 2.0);
        setMask(QRegion(outline.toFillPolygon().toPolygon()));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(kFrame));
        painter.fillRect(rect().adjusted(kBezel, kBezel, -kBezel, -kBezel), QColor(kFaceBlack));
        painter.fillRect(kChimeiCtl.adjusted(-2, -2, 2, 2), QColor(kWindowSmoke));
        painter.fillRect(kChimeiCtl.adjusted(2, 2, -3, -3), QColor(kStripGrey));
        for (int n = 1; n <= kCellCount; ++n) {
            painter.fillRect(degitRect(n).adjusted(-1, -1, 1, 1), Qt::black);
            painter.fillRect(degitRect(n), QColor(kCellGrey));
        }
        drawPrint(painter);
        painter.setPen(QColor(kUnlitSegment));
        for (int n = 1; n <= kCellCount; ++n) {
            const QRect cell = degitRect(n);
            for (int position = 0; position < kPositions; ++position) {
                const int x = cell.right() + 1 - (kPositions - position) * kPositionWidth;
                draw(painter,
                     {QPointF(x, cell.top() + kSegmentBaseline), u"8", kUnlit, kUnlitSegment});
            }
        }
    }

private:
    void drawPrint(QPainter& painter) {
        painter.setPen(QColor(kPrint));
        for (int n = 1; n <= kCellCount; ++n) {
            drawCentred(painter, labelRect(n), kNumbers, fullWidthNumber(n));
        }
        drawCentred(painter, {kPrintLeft, labelRect(1).top(), kPrintWidth, kLabelSize.height()},
                    kSmallWord, QStringLiteral("整理券"));
        drawCentred(painter, {kPrintLeft, 54, kPrintWidth, 40}, kLargeWord, QStringLiteral("運"));
        drawCentred(painter, {kPrintLeft, 96, kPrintWidth, 40}, kLargeWord, QStringLiteral("賃"));
        drawCentred(painter, {kPrintLeft, 146, kPrintWidth, 34}, kKana, QStringLiteral("で"));
        drawCentred(painter, {kPrintLeft, 182, kPrintWidth, 34}, kKana, QStringLiteral("す"));
        const QRect plate(242, 224, 218, 12);
        painter.fillRect(plate, QColor(0x1c1c1c));
        drawCentred(painter, plate, kPlate, QStringLiteral("小児は半額 ただし5円は10円に切り上げ"));
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Panel panel;
    Board board;
    // The program's order: the panel shown and raised, the board moved to the top-left corner,
    // the panel to the bottom-right one by its outer size, the board shaped, then shown.
    panel.show();
    panel.raise();
    board.move(0, 0);
    if (const QScreen* screen = panel.screen()) {
        const QRect area = screen->geometry();
        const QSize outer = panel.frameGeometry().size();
        panel.move(area.right() + 1 - outer.width(), area.bottom() + 1 - outer.height());
    }
    board.shape();
    board.show();
    fareboard::StartupTrace::traceFirstPaint(board);
    panel.activateWindow();
    return app.exec();
}
