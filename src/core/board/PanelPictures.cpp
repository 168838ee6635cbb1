// The built-in panel pictures drawn: the moulded frame, the face, its print and windows.
#include "core/board/PanelPictures.h"

#include "core/board/BoardLayout.h"
#include "core/digits/DigitFace.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace fareboard {

namespace {

using namespace BoardLayout;

const QString kJapaneseFamily = QStringLiteral("IPAGothic");
const QString kSmallLabel = QStringLiteral("整理券");
const QString kPlateText = QStringLiteral("小児は半額 ただし5円は10円に切り上げ");

// The moulded frame and the face inside it.
constexpr int kBezel = 7;
constexpr QRect kFace{kBezel, kBezel, 596 - 2 * kBezel, 244 - 2 * kBezel};
const QColor kFrameLight{226, 223, 212};
const QColor kFrameBase{203, 199, 186};
const QColor kFrameDark{150, 146, 134};
const QColor kFaceBlack{10, 10, 10};

// The smoked windows over the digits and the stop-name display.
const QColor kWindowRim{0, 0, 0};
const QColor kWindowSmoke{52, 52, 54};
const QColor kUnlitSegment{74, 74, 76};

// The big print "運", "賃", "で", "す" runs down the column between the stop-name window
// and the grid.
constexpr int kPrintColumnLeft = 70;
constexpr int kPrintColumnRight = 129;

QFont japaneseFont(int pixelSize, bool bold) {
    QFont font(kJapaneseFamily);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void drawFrame(QPainter& painter) {
    const QRectF outer(0.5, 0.5, kWindowSize.width() - 1, kWindowSize.height() - 1);
    QLinearGradient shade(0, 0, 0, kWindowSize.height());
    shade.setColorAt(0.0, kFrameLight);
    shade.setColorAt(0.5, kFrameBase);
    shade.setColorAt(1.0, kFrameBase.darker(108));
    painter.setPen(QPen(kFrameDark, 1));
    painter.setBrush(shade);
    painter.drawRoundedRect(outer, 6, 6);
    // The soft bevel: a highlight along the top and left, a shadow along the bottom and right.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kFrameLight.lighter(106), 1));
    painter.drawLine(QPointF(5, 1.5), QPointF(kWindowSize.width() - 6, 1.5));
    painter.drawLine(QPointF(1.5, 5), QPointF(1.5, kWindowSize.height() - 6));
    painter.setPen(QPen(kFrameDark.lighter(115), 1));
    painter.drawLine(QPointF(5, kWindowSize.height() - 1.5),
                     QPointF(kWindowSize.width() - 6, kWindowSize.height() - 1.5));
    painter.drawLine(QPointF(kWindowSize.width() - 1.5, 5),
                     QPointF(kWindowSize.width() - 1.5, kWindowSize.height() - 6));
}

void drawFace(QPainter& painter) {
    // The face sits in a recess: a dark line where it meets the frame, lighter below.
    const QRectF recess = QRectF(kFace).adjusted(-1.5, -1.5, 1.5, 1.5);
    painter.setPen(QPen(kFrameDark, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(recess, 4, 4);
    // Behind its glass the face is not flat black: a faint sheen from the top-left.
    QLinearGradient sheen(kFace.topLeft(), kFace.bottomRight());
    sheen.setColorAt(0.0, kFaceBlack.lighter(190));
    sheen.setColorAt(0.45, kFaceBlack);
    sheen.setColorAt(1.0, kFaceBlack.darker(140));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sheen);
    painter.drawRoundedRect(QRectF(kFace), 3, 3);
}

void drawWindow(QPainter& painter, const QRect& area) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(kWindowRim);
    painter.drawRect(area.adjusted(-1, -1, 1, 1));
    QLinearGradient smoke(area.topLeft(), area.bottomLeft());
    smoke.setColorAt(0.0, kWindowSmoke.lighter(112));
    smoke.setColorAt(1.0, kWindowSmoke);
    painter.setBrush(smoke);
    painter.drawRect(area);
}

// The unlit "8888" behind a cell, on the same grid as the digit element's own unlit layer.
void drawUnlitDigits(QPainter& painter, const QRect& cell) {
    const DigitSizeClass& sizeClass = digitSizeClass(0);
    const QFont font = digitFont(DigitFaceId::A, sizeClass);
    const QFontMetricsF metrics(font);
    const int positions = cell.width() / sizeClass.positionWidth;
    // On whole pixels, as the digit elements draw it.
    const int glyphTop = cell.top() + (sizeClass.height - sizeClass.pixelSize) / 2;
    const qreal baseline = glyphTop + metrics.ascent();
    painter.setFont(font);
    painter.setPen(kUnlitSegment);
    for (int position = 0; position < positions; ++position) {
        const int x = cell.right() + 1 - (positions - position) * sizeClass.positionWidth;
        painter.drawText(QPointF(x, baseline), QString(kAllOnGlyph));
    }
}

void drawCells(QPainter& painter, const QColor& print) {
    for (int n = 1; n <= kCellCount; ++n) {
        const QRect cell = degitRect(n);
        drawWindow(painter, cell);
        drawUnlitDigits(painter, cell);
    }
    painter.setFont(ticketNumberFont());
    painter.setPen(print);
    for (int n = 1; n <= kCellCount; ++n) {
        painter.drawText(labelRect(n), Qt::AlignCenter, fullWidthNumber(n));
    }
}

void drawStopNameWindow(QPainter& painter) {
    drawWindow(painter, kChimeiCtl.adjusted(-1, -1, 1, 1));
}

// "整理券" over the first row of numbers, then "運賃です" downward, large.
void drawFarePrint(QPainter& painter, const QColor& print) {
    const int columnWidth = kPrintColumnRight - kPrintColumnLeft;
    painter.setPen(print);
    painter.setFont(japaneseFont(13, true));
    painter.drawText(QRect(kPrintColumnLeft, labelRect(1).top(), columnWidth, kLabelSize.height()),
                     Qt::AlignCenter, kSmallLabel);

    struct Glyph {
        QString text;
        int top;
        int pixelSize;
    };
    const Glyph glyphs[] = {
        {QStringLiteral("運"), 54, 36},
        {QStringLiteral("賃"), 96, 36},
        {QStringLiteral("で"), 146, 30},
        {QStringLiteral("す"), 182, 30},
    };
    for (const Glyph& glyph : glyphs) {
        painter.setFont(japaneseFont(glyph.pixelSize, true));
        painter.drawText(QRect(kPrintColumnLeft, glyph.top, columnWidth, glyph.pixelSize + 4),
                         Qt::AlignCenter, glyph.text);
    }
}

void drawPlate(QPainter& painter, const QColor& print) {
    const QFont font = japaneseFont(11, false);
    const int textWidth = qRound(QFontMetricsF(font).horizontalAdvance(kPlateText));
    const int gridLeft = degitRect(1).left();
    const int gridRight = degitRect(kColumns).right();
    const int centre = (gridLeft + gridRight + 1) / 2;
    const QRect plate(centre - textWidth / 2 - 8, 224, textWidth + 16, 12);
    painter.setPen(QPen(print.darker(260), 1));
    painter.setBrush(QColor(28, 28, 28));
    painter.drawRoundedRect(QRectF(plate).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    painter.setFont(font);
    painter.setPen(print);
    painter.drawText(plate, Qt::AlignCenter, kPlateText);
}

} // namespace

QColor panelPrintColour(PanelLight light) {
    return light == PanelLight::On1 ? QColor(176, 244, 168) : QColor(240, 240, 236);
}

void coverPrintedNumber(QPainter& painter, int n) {
    painter.fillRect(BoardLayout::labelRect(n), kFaceBlack);
}

QFont ticketNumberFont() {
    QFont font(kJapaneseFamily);
    font.setPixelSize(17);
    font.setBold(true);
    // A flat numeral face: widened digits, set close as on the unit's print (full-width
    // digits otherwise stand half an em apart).
    font.setStretch(118);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -7);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont ticketWordFont() {
    const QFont numbers = ticketNumberFont();
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(numbers.pixelSize());
    font.setBold(numbers.bold());
    font.setStyleStrategy(numbers.styleStrategy());
    return font;
}

QString fullWidthNumber(int n) {
    QString text = QString::number(n);
    for (QChar& c : text) {
        if (c >= u'0' && c <= u'9') {
            c = QChar(c.unicode() - u'0' + u'０');
        }
    }
    return text;
}

QImage drawPanelPicture(PanelLight light, qreal devicePixelRatio) {
    // The painter works in logical pixels: every position, line and glyph of the face lands
    // where it does at a ratio of 1, drawn with the screen's own detail.
    QImage image((QSizeF(kWindowSize) * devicePixelRatio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(kFrameBase);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QColor print = panelPrintColour(light);
    drawFrame(painter);
    drawFace(painter);
    drawStopNameWindow(painter);
    drawFarePrint(painter, print);
    drawCells(painter, print);
    drawPlate(painter, print);
    return image;
}

} // namespace fareboard
