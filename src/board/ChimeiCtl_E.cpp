// ChimeiCtl_E: the stop-name display's properties, its name drawn into dots, its scroll's timers.
#include "board/ChimeiCtl_E.h"

#include "board/AccessibleNames.h"
#include "board/ChimeiSurfaces.h"
#include "board/ShownTextAccessible.h"
#include "core/board/PropertyBag.h"
#include "core/stopname/ChimeiLayout.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <limits>
#include <mutex>

namespace fareboard {

namespace {

// Persistence keys, in the element's reading order.
const QString kBackColor = QStringLiteral("BackColor");
const QString kForeColor = QStringLiteral("ForeColor");
const QString kSpeed = QStringLiteral("Speed");
const QString kScrollStartWait = QStringLiteral("ScrollStartWait");
const QString kMode = QStringLiteral("Mode");
const QString kAppearance = QStringLiteral("Appearance");
const QString kFontMode = QStringLiteral("FontMode");
const QString kFontBold = QStringLiteral("FontBold");

constexpr ChimeiPace kDefaultPace{};
constexpr int16_t kSunkenAppearance = 1;

constexpr QSize kElementSize{38, 197};
constexpr QSize kFrameSize{37, 196};
// The frame's size once Appearance is set: sunken, flat.
constexpr QSize kSunkenFrameSize{37, 195};
constexpr QSize kFlatFrameSize{35, 185};
// The strip's left edge, one pixel left of the frame's inside.
constexpr int kStripLeft = -1;
constexpr double kFallbackRefreshRate = 60.0;

// The element's accessible face: a static text of the stop name it shows.
class ChimeiAccessible : public ShownTextAccessible {
public:
    explicit ChimeiAccessible(ChimeiCtl_E* element) : ShownTextAccessible(element) {}

protected:
    QString shownText() const override {
        return static_cast<const ChimeiCtl_E*>(widget())->shownName();
    }
};

QAccessibleInterface* chimeiAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("fareboard::ChimeiCtl_E") && object && object->isWidgetType()) {
        return new ChimeiAccessible(static_cast<ChimeiCtl_E*>(object));
    }
    return nullptr;
}

void installAccessibleFactory() {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(chimeiAccessibleFactory); });
}

// Widgets cannot be taller than this; the strip of a longer name is cut there (its cells
// beyond are thousands of characters down).
int widgetHeight(qint64 height) {
    return int(qMin<qint64>(height, QWIDGETSIZE_MAX));
}

} // namespace

template <class Walk, class Element>
void ChimeiCtl_E::walkProperties(Walk& walk, Element& element) {
    walk(kBackColor, element.m_backColor, kDefaultChimeiBackColor);
    walk(kForeColor, element.m_foreColor, kDefaultChimeiForeColor);
    walk(kSpeed, element.m_pace.speed, kDefaultPace.speed);
    walk(kScrollStartWait, element.m_pace.startWait, kDefaultPace.startWait);
    walk(kMode, element.m_mode, 0);
    walk(kAppearance, element.m_appearance, kSunkenAppearance);
    walk(kFontMode, element.m_fontMode, 0);
    walk(kFontBold, element.m_fontBold, false);
}

ChimeiCtl_E::ChimeiCtl_E(QWidget* parent) : QWidget(parent) {
    PropertyDefaults defaults;
    walkProperties(defaults, *this);
    installAccessibleFactory();
    setAccessibleName(AccessibleNames::kStopName);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    resize(kElementSize);

    m_frame = new ChimeiFrame(this);
    m_frame->setFrameGeometry(QRect(QPoint(0, 0), kFrameSize));
    m_stripView = new ChimeiStripView(m_strip, &m_frame->inside());
    setStripGeometry(0, kChimeiStandingHeight);
    // At creation the frame takes the strip's background.
    clearStrip();

    m_frameTimer = new QTimer(this);
    m_frameTimer->setObjectName(QStringLiteral("ScrollFrameTimer"));
    m_frameTimer->setTimerType(Qt::PreciseTimer);
    connect(m_frameTimer, &QTimer::timeout, this, &ChimeiCtl_E::advanceScroll);
    m_pauseTimer = new QTimer(this);
    m_pauseTimer->setObjectName(QStringLiteral("ScrollPauseTimer"));
    m_pauseTimer->setSingleShot(true);
    m_pauseTimer->setTimerType(Qt::PreciseTimer);
    connect(m_pauseTimer, &QTimer::timeout, this, &ChimeiCtl_E::advanceScroll);
}

ChimeiCtl_E::~ChimeiCtl_E() = default;

void ChimeiCtl_E::ReadProperties(const PropertyBag& bag) {
    PropertyReader reader(bag);
    walkProperties(reader, *this);
    m_raster.setBold(m_fontBold);
    m_frame->setSunken(m_appearance == kSunkenAppearance);
    clearStrip();
}

void ChimeiCtl_E::WriteProperties(PropertyBag& bag) const {
    PropertyWriter writer(bag);
    walkProperties(writer, *this);
}

void ChimeiCtl_E::setBackColor(OleColor colour) {
    m_backColor = colour;
    changed(kBackColor);
    clearStrip();
}

void ChimeiCtl_E::setForeColor(OleColor colour) {
    m_foreColor = colour;
    changed(kForeColor);
}

// The scroll catches up with the old pace first, so the new one acts from the next move.
void ChimeiCtl_E::setSpeed(int16_t speed) {
    advanceScroll();
    m_pace.speed = speed;
    changed(kSpeed);
}

// A pause already begun keeps its length; the new one acts from the next pause.
void ChimeiCtl_E::setScrollStartWait(int32_t milliseconds) {
    advanceScroll();
    m_pace.startWait = milliseconds;
    changed(kScrollStartWait);
}

void ChimeiCtl_E::setMode(int16_t mode) {
    m_mode = mode;
    changed(kMode);
}

void ChimeiCtl_E::setAppearance(int16_t appearance) {
    m_appearance = appearance;
    changed(kAppearance);
    const bool sunken = appearance == kSunkenAppearance;
    m_frame->setSunken(sunken);
    // Setting the strip's background again erases its dots, as any change of it does.
    clearStrip();
    m_frame->setFrameGeometry(QRect(QPoint(0, 0), sunken ? kSunkenFrameSize : kFlatFrameSize));
}

void ChimeiCtl_E::setFontMode(int16_t fontMode) {
    m_fontMode = fontMode;
    changed(kFontMode);
}

void ChimeiCtl_E::setFontBold(bool bold) {
    m_fontBold = bold;
    changed(kFontBold);
    m_raster.setBold(bold);
}

void ChimeiCtl_E::SetChimei(QString& strText) {
    showName(strText);
}

void ChimeiCtl_E::SetChimei(const QString& strText) {
    showName(strText);
}

// Nothing here waits for anything, so there are no pending events to let run first.
void ChimeiCtl_E::showName(const QString& text) {
    clearStrip();
    if (text.isEmpty()) {
        // A running scroll goes on moving the blank strip; its next step puts it back.
        setStripTop(0);
        return;
    }
    const ChimeiCells cells(text);
    const ChimeiLayout layout = chimeiLayout(cells.cellCount(), m_mode);
    const bool scrolls = chimeiScrolls(cells.cellCount());
    const int top =
        scrolls ? chimeiScrollStartTop(stripTop(), m_frame->layoutGeometry().height()) : 0;
    setStripGeometry(top, layout.stripHeight);
    if (scrolls) {
        placeCells(cells, layout);
    } else {
        for (int32_t i = 1; i <= cells.pieceCount(); ++i) {
            QString piece = cells.piece(i);
            DrawDot16(kChimeiCellLeft, layout.top(i), piece);
        }
    }
    setShownName(text);
    // Any name shown ends the scroll that ran; a long one starts its own from where the strip
    // stands.
    if (scrolls) {
        startScroll(top);
    } else {
        endScroll();
    }
}

// A scrolling name can be thousands of cells long: its cells are placed on the strip now and
// rastered as they come into view, with the colour, faces and weight of now.
void ChimeiCtl_E::placeCells(const ChimeiCells& cells, const ChimeiLayout& layout) {
    m_strip.setCellSource([this, cells, fontMode = m_fontMode, bold = m_fontBold](int32_t i) {
        QString piece = cells.piece(i);
        const bool boldNow = m_raster.bold();
        m_raster.setBold(bold);
        const ChimeiDotRows dots = rasterPiece(piece, fontMode);
        m_raster.setBold(boldNow);
        return dots;
    });
    for (int32_t i = 1; i <= cells.pieceCount(); ++i) {
        m_strip.addCellLater(kChimeiCellLeft, layout.top(i), i, m_foreColor);
    }
    m_stripView->update();
}

ChimeiDotRows ChimeiCtl_E::rasterPiece(QString& piece, int16_t fontMode) {
    m_raster.clear();
    if (piece.isEmpty()) {
        return {};
    }
    const ChimeiAdjustment adjustment = adjustChimeiPiece(piece, fontMode);
    m_raster.render(piece, chimeiFace(piece, fontMode), adjustment.dx, adjustment.dy);
    return m_raster.dots(adjustment.transposed);
}

void ChimeiCtl_E::DrawDot16(int32_t x, int32_t y, QString& strText) {
    const ChimeiDotRows dots = rasterPiece(strText, m_fontMode);
    if (strText.isEmpty()) {
        return;
    }
    m_strip.addDots(x, y, dots, m_foreColor);
    m_stripView->update();
}

void ChimeiCtl_E::Refresh() {
    m_stripView->repaint();
}

QWidget& ChimeiCtl_E::Picture2() {
    return *m_frame;
}

QWidget& ChimeiCtl_E::Picture1() {
    return *m_stripView;
}

void ChimeiCtl_E::setScrollTime(ChimeiScrollTime* time) {
    m_time = time ? time : &m_steadyTime;
}

void ChimeiCtl_E::holdScroll() {
    if (m_holds++ == 0) {
        advanceScroll();
        m_scroll.hold(now());
    }
}

void ChimeiCtl_E::resumeScroll() {
    if (m_holds == 0 || --m_holds > 0) {
        return;
    }
    m_scroll.resume(now());
    armTimers();
}

void ChimeiCtl_E::advanceScroll() {
    if (m_scroll.isRunning()) {
        const int16_t speed = m_pace.speed;
        const ChimeiScroll::Extent extent{m_strip.height(), m_frame->layoutGeometry().height()};
        if (m_scroll.advance(now(), m_pace, extent)) {
            setStripTop(m_scroll.top());
        }
        if (m_pace.speed != speed) {
            changed(kSpeed);
        }
    }
    armTimers();
}

QSize ChimeiCtl_E::sizeHint() const {
    return kElementSize * m_zoom;
}

// The display takes its own presses: a press on it must not start moving the board.
void ChimeiCtl_E::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

qint64 ChimeiCtl_E::now() const {
    return m_time->elapsedMs();
}

void ChimeiCtl_E::changed(const QString& name) {
    emit PropertyChanged(name);
}

void ChimeiCtl_E::clearStrip() {
    m_strip.clear(m_backColor);
    m_frame->setBackColor(m_backColor);
    m_stripView->update();
    setShownName(QString());
}

void ChimeiCtl_E::setStripGeometry(int top, int height) {
    m_strip.setHeight(height);
    m_stripView->setGeometry(kStripLeft * m_zoom, top * m_zoom, ChimeiStrip::kWidth * m_zoom,
                             widgetHeight(qint64(height) * m_zoom));
}

void ChimeiCtl_E::setStripTop(int top) {
    m_stripView->move(kStripLeft * m_zoom, top * m_zoom);
}

int ChimeiCtl_E::stripTop() const {
    return m_stripView->y() / m_zoom;
}

void ChimeiCtl_E::setZoom(int zoom) {
    const int top = stripTop();
    m_zoom = qMax(1, zoom);
    resize(kElementSize * m_zoom);
    m_frame->setZoom(m_zoom);
    m_stripView->setZoom(m_zoom);
    setStripGeometry(top, m_strip.height());
    m_stripView->update();
}

void ChimeiCtl_E::startScroll(int top) {
    Refresh();
    m_frame->update();
    m_scroll.start(now(), m_pace, top);
    armTimers();
}

// Every scroll that ends leaves the strip at top 0.
void ChimeiCtl_E::endScroll() {
    if (m_scroll.isRunning()) {
        m_scroll.stop();
        setStripTop(0);
    }
    armTimers();
}

void ChimeiCtl_E::armTimers() {
    if (!m_scroll.isRunning()) {
        m_frameTimer->stop();
        m_pauseTimer->stop();
        return;
    }
    if (m_scroll.isPausing()) {
        m_frameTimer->stop();
        const qint64 left = qMax<qint64>(0, m_scroll.pauseEnd() - now());
        m_pauseTimer->start(int(qMin<qint64>(left, std::numeric_limits<int>::max())));
        return;
    }
    m_pauseTimer->stop();
    if (!m_frameTimer->isActive()) {
        // One paint per display frame at most: the timer is no faster than the screen.
        const QScreen* display = screen();
        const double rate =
            display && display->refreshRate() > 1.0 ? display->refreshRate() : kFallbackRefreshRate;
        m_frameTimer->start(int(std::ceil(1000.0 / rate)));
    }
}

void ChimeiCtl_E::setShownName(const QString& text) {
    if (m_shownName == text) {
        return;
    }
    const QString before = m_shownName;
    m_shownName = text;
    announceShownText(this, before, m_shownName);
}

} // namespace fareboard
