// The stop-name display's surfaces: its frame with the border, and the strip's view.
#include "board/ChimeiSurfaces.h"

#include "core/stopname/ChimeiStrip.h"

#include <QPaintEvent>
#include <QPainter>

namespace fareboard {

namespace {

// The colours of a sunken three-dimensional border, outer ring then inner ring.
constexpr OleColor kShadow = 0x808080;
constexpr OleColor kHighlight = 0xFFFFFF;
constexpr OleColor kDarkShadow = 0x404040;
constexpr OleColor kLight = 0xC0C0C0;
constexpr OleColor kFlatBorder = 0x000000;

// One ring of a border: top and left in one colour, bottom and right in the other.
void drawRing(QPainter& painter, const QRect& outer, OleColor topLeft, OleColor bottomRight) {
    const QRect r = outer;
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), toQColor(topLeft));
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), toQColor(topLeft));
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), toQColor(bottomRight));
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), toQColor(bottomRight));
}

} // namespace

ChimeiFrame::ChimeiFrame(QWidget* parent) : QWidget(parent), m_inside(new QWidget(this)) {
    setObjectName(QStringLiteral("Picture2"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_inside->setObjectName(QStringLiteral("Picture2Inside"));
    m_inside->setAutoFillBackground(true);
    setBackColor(m_backColor);
    placeInside();
}

void ChimeiFrame::setBackColor(OleColor colour) {
    m_backColor = colour;
    QPalette palette = m_inside->palette();
    palette.setColor(QPalette::Window, toQColor(colour));
    m_inside->setPalette(palette);
    update();
}

void ChimeiFrame::setSunken(bool sunken) {
    m_sunken = sunken;
    placeInside();
    update();
}

int ChimeiFrame::borderWidth() const {
    return m_sunken ? 2 : 1;
}

void ChimeiFrame::placeInside() {
    const int border = borderWidth();
    m_inside->setGeometry(rect().adjusted(border, border, -border, -border));
}

void ChimeiFrame::setFrameGeometry(const QRect& geometry) {
    setGeometry(geometry);
    placeInside();
}

void ChimeiFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(m_backColor));
    if (m_sunken) {
        drawRing(painter, rect(), kShadow, kHighlight);
        drawRing(painter, rect().adjusted(1, 1, -1, -1), kDarkShadow, kLight);
    } else {
        drawRing(painter, rect(), kFlatBorder, kFlatBorder);
    }
}

ChimeiStripView::ChimeiStripView(const ChimeiStrip& strip, QWidget* parent)
    : QWidget(parent), m_strip(strip) {
    setObjectName(QStringLiteral("Picture1"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChimeiStripView::paintEvent(QPaintEvent* event) {
    const QRect area = event->rect();
    QImage pixels(area.size(), QImage::Format_RGB32);
    pixels.fill(toQColor(m_strip.backColor()));
    m_strip.render(pixels, area.topLeft());
    // Drawn at one logical pixel per strip pixel without smoothing: each dot becomes a square
    // of whole device pixels at any integer ratio.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(area, pixels);
}

} // namespace fareboard
