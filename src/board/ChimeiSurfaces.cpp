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
    const QRect inside =
        QRect(QPoint(0, 0), m_geometry.size()).adjusted(border, border, -border, -border);
    m_inside->setGeometry(QRect(inside.topLeft() * m_zoom, inside.size() * m_zoom));
}

void ChimeiFrame::setFrameGeometry(const QRect& geometry) {
    m_geometry = geometry;
    setGeometry(QRect(geometry.topLeft() * m_zoom, geometry.size() * m_zoom));
    placeInside();
}

void ChimeiFrame::setZoom(int zoom) {
    m_zoom = zoom;
    setFrameGeometry(m_geometry);
    update();
}

void ChimeiFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Zoomed, each border pixel is a square of whole pixels.
    if (m_zoom != 1) {
        painter.scale(m_zoom, m_zoom);
    }
    const QRect area(QPoint(0, 0), m_geometry.size());
    painter.fillRect(area, toQColor(m_backColor));
    if (m_sunken) {
        drawRing(painter, area, kShadow, kHighlight);
        drawRing(painter, area.adjusted(1, 1, -1, -1), kDarkShadow, kLight);
    } else {
        drawRing(painter, area, kFlatBorder, kFlatBorder);
    }
}

ChimeiStripView::ChimeiStripView(const ChimeiStrip& strip, QWidget* parent)
    : QWidget(parent), m_strip(strip) {
    setObjectName(QStringLiteral("Picture1"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChimeiStripView::paintEvent(QPaintEvent* event) {
    // The strip pixels the area asked for touches, whole.
    const QRect asked = event->rect();
    const QRect area(QPoint(asked.left() / m_zoom, asked.top() / m_zoom),
                     QPoint(asked.right() / m_zoom, asked.bottom() / m_zoom));
    QImage pixels(area.size(), QImage::Format_RGB32);
    pixels.fill(toQColor(m_strip.backColor()));
    m_strip.render(pixels, area.topLeft());
    // Drawn at zoom x zoom logical pixels per strip pixel without smoothing: each dot becomes
    // a square of whole device pixels at any whole zoom and ratio.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (m_zoom != 1) {
        painter.scale(m_zoom, m_zoom);
    }
    painter.drawImage(area, pixels);
}

} // namespace fareboard
