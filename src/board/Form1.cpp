// Form1: the board window, its elements, its operations on the whole board and its faces.
#include "board/Form1.h"

#include "board/AccessibleNames.h"
#include "board/CarriedFaces.h"
#include "board/ChimeiCtl_E.h"
#include "board/M_Degit.h"
#include "board/ZoomedLabel.h"
#include "core/board/BoardLayout.h"
#include "core/board/BoardZoom.h"
#include "core/board/PanelPictures.h"
#include "core/board/PropertyBag.h"
#include "core/platform/AppError.h"
#include "core/platform/Clock.h"
#include "core/settings/OptionFields.h"
#include "platform/WindowPlacement.h"
#include "widgets/ControlName.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace fareboard {

namespace {

using namespace BoardLayout;

// The ticket-number labels' colour in the window's layout: the model's OFF colour, which the
// model defaults and the backlight set again.
constexpr OleColor kLabelLayoutColour = kModelLabelColours[0];
// What the background picture leaves uncovered.
constexpr OleColor kUncoveredColour = 0xC0C0C0;
constexpr int kTimer1Interval = 1000;
// The built-in faces in the order of m_builtInPictures, which is also their place in imgRes.
constexpr std::array<PanelLight, 2> kBuiltInLights{PanelLight::Off, PanelLight::On1};

// An index into a control array of the given size, as the classic runtime checks it.
size_t checkedIndex(int index, size_t size) {
    if (index < 0 || size_t(index) >= size) {
        throw AppError(ErrorNumber::SubscriptOutOfRange);
    }
    return size_t(index);
}

// Whether any screen is scaled, which has Qt render text unhinted.
bool anyScreenScaled() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
                       [](const QScreen* screen) { return screen->devicePixelRatio() != 1.0; });
}

// A built-in face for a pixel ratio: the face the program carries when the session is unscaled,
// or drawn now.
QImage builtInFacePicture(PanelLight light, qreal ratio) {
    if (ratio == 1.0 && !anyScreenScaled()) {
        if (QImage carried = carriedFace(light); !carried.isNull()) {
            return carried;
        }
    }
    return drawPanelPicture(light, ratio);
}

template <typename T, size_t N> T& element(const std::array<T*, N>& array, int index) {
    return *array[checkedIndex(index, N)];
}

} // namespace

Form1::Form1(Choosers& choosers, Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_choosers(choosers), m_clock(clock) {
    setObjectName(QStringLiteral("Form1"));
    setFixedSize(kWindowSize);
    setAttribute(Qt::WA_OpaquePaintEvent);
    createSpares();
    createCells();
    // The stop-name display, with all its defaults.
    m_chimeiCtl = new ChimeiCtl_E(this);
    m_chimeiCtl->setObjectName(QStringLiteral("ChimeiCtl"));
    m_chimeiCtl->setGeometry(kChimeiCtl);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(kTimer1Interval);
    connect(m_timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);

    createShowingActions();
    m_builtInRatio = faceRatio();
    for (size_t i = 0; i < m_builtInPictures.size(); ++i) {
        m_imgRes[i].builtIn = int(i);
    }
    // The start shows the OFF face at once (the model defaults); the lit one waits to be asked.
    builtInFace(0);
}

Form1::~Form1() = default;

M_Degit* Form1::createDegit(const QString& name, const QRect& geometry) {
    auto* degit = new M_Degit(m_choosers, this);
    degit->setObjectName(name);
    degit->setGeometry(geometry);
    return degit;
}

ZoomedLabel* Form1::createLabel(const QString& name, const QString& caption,
                                const QRect& geometry) {
    auto* label = new ZoomedLabel(caption, this);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(ticketNumberFont());
    setForeColor(*label, kLabelLayoutColour);
    return label;
}

void Form1::createSpares() {
    m_degit[0] = createDegit(controlName("Degit", 0), kSpareDegit);
    m_degit[0]->hide();
    m_lblSeiriNum[0] = createLabel(controlName("lblSeiriNum", 0), fullWidthNumber(1), kSpareLabel);
    m_lblSeiriNum[0]->hide();

    // The clock elements carry two positions in the layout.
    MapPropertyBag clockLayout;
    clockLayout.set(QStringLiteral("Keta"), kTimeDegitKeta);
    for (int i = 0; i < 2; ++i) {
        m_timeDegit[size_t(i)] = createDegit(controlName("TimeDegit", i), kTimeDegit[size_t(i)]);
        m_timeDegit[size_t(i)]->ReadProperties(clockLayout);
        m_timeDegit[size_t(i)]->hide();
    }
}

void Form1::createCells() {
    for (int n = 1; n <= kCellCount; ++n) {
        m_lblSeiriNum[size_t(n)] =
            createLabel(controlName("lblSeiriNum", n), fullWidthNumber(n), labelRect(n));
    }
    for (int n = 1; n <= kCellCount; ++n) {
        M_Degit* cell = createDegit(controlName("Degit", n), degitRect(n));
        m_degit[size_t(n)] = cell;
        // Assistive technology reads the cell by its ticket number, its label pointing at it.
        cell->setAccessibleName(AccessibleNames::fareCell(n));
        m_lblSeiriNum[size_t(n)]->setBuddy(cell);
        connect(cell, &M_Degit::DblClick, this, [this, n] { Degit_DblClick(n); });
    }
    // The last cell carries a shift of one and the value "1" in the window's layout.
    MapPropertyBag lastCellLayout;
    lastCellLayout.set(QStringLiteral("Shift"), 1);
    lastCellLayout.set(QStringLiteral("Value"), QStringLiteral("1"));
    m_degit[size_t(kCellCount)]->ReadProperties(lastCellLayout);
}

M_Degit& Form1::Degit(int index) {
    return element(m_degit, index);
}

M_Degit& Form1::TimeDegit(int index) {
    return element(m_timeDegit, index);
}

QLabel& Form1::lblSeiriNum(int index) {
    return element(m_lblSeiriNum, index);
}

const QImage& Form1::imgRes(int index) const {
    const HeldPicture& held = m_imgRes[checkedIndex(index, m_imgRes.size())];
    return held.builtIn >= 0 ? builtInFace(size_t(held.builtIn)) : held.own;
}

// A built-in face given back is held as that face, drawn again with it for another ratio.
void Form1::setImgRes(int index, const QImage& picture) {
    HeldPicture& held = m_imgRes[checkedIndex(index, m_imgRes.size())];
    held = {picture, -1};
    for (size_t i = 0; i < m_builtInPictures.size(); ++i) {
        if (!picture.isNull() && picture.cacheKey() == m_builtInPictures[i].cacheKey()) {
            held = {QImage(), int(i)};
        }
    }
}

void Form1::shareImgRes(int to, int from) {
    const HeldPicture held = m_imgRes[checkedIndex(from, m_imgRes.size())];
    m_imgRes[checkedIndex(to, m_imgRes.size())] = held;
}

const QImage& Form1::builtInFace(size_t face) const {
    QImage& drawn = m_builtInPictures[face];
    if (drawn.isNull()) {
        drawn = builtInFacePicture(kBuiltInLights[face], m_builtInRatio);
    }
    return drawn;
}

void Form1::setPicture(const QImage& picture) {
    m_picture = picture;
    update();
}

// Full screen, the window's place is the one it goes back to.
FormInfo Form1::GetFormInfo() const {
    const QPoint place = isFullScreenShown() ? m_windowedPosition : pos();
    return {twipsFromPixels(place.x()), twipsFromPixels(place.y())};
}

void Form1::SetFormInfo(const FormInfo& info) {
    const QPoint place(pixelsFromTwips(info.Left), pixelsFromTwips(info.Top));
    if (isFullScreenShown()) {
        m_windowedPosition = place;
        return;
    }
    restoreFrameAt(*this, place);
}

DegitInfoTable Form1::GetDegitInfo() const {
    DegitInfoTable info;
    for (int n = 1; n <= kCellCount; ++n) {
        const M_Degit& cell = *m_degit[size_t(n)];
        info[size_t(n - 1)] = {cell.Shift(), cell.ZeroMode(), cell.FillZero()};
    }
    return info;
}

void Form1::SetDegitInfo(const DegitInfoTable& info) {
    for (int n = 1; n <= kCellCount; ++n) {
        M_Degit& cell = Degit(n);
        const DegitInfo& settings = info[size_t(n - 1)];
        cell.setZeroMode(settings.ZeroMode);
        cell.setShift(settings.Shift);
        cell.setFillZero(settings.FillZero);
    }
}

void Form1::setDigitColours(const DigitColours& colours) {
    auto colour = [&](M_Degit& element) {
        element.setBackColor(colours.back);
        element.setBaseForeColor(colours.unlit);
        element.setDegitForeColor(colours.lit);
    };
    for (int n = 1; n <= kCellCount; ++n) {
        colour(Degit(n));
    }
    colour(TimeDegit(0));
    colour(TimeDegit(1));
}

void Form1::fillCells(const DegitValue& value) {
    for (int n = 1; n <= kCellCount; ++n) {
        Degit(n).setValue(value);
    }
}

void Form1::showCells(const CellValues& values) {
    for (int n = 1; n <= kCellCount; ++n) {
        if (const std::optional<DegitValue>& value = values[size_t(n - 1)]) {
            Degit(n).setValue(*value);
        }
    }
}

void Form1::resetCells(bool lit) {
    for (int n = 1; n <= kCellCount; ++n) {
        Degit(n).ResetDegit(lit);
    }
}

void Form1::setLabelsShown(bool shown) {
    for (int n = 1; n <= kCellCount; ++n) {
        lblSeiriNum(n).setVisible(shown);
    }
}

void Form1::setLabelColour(OleColor colour) {
    for (int n = 1; n <= kCellCount; ++n) {
        setForeColor(lblSeiriNum(n), colour);
    }
}

void Form1::showTicketLabels(const TicketLabels& labels) {
    lblSeiriNum(1).setFont(labels.firstIsWord ? ticketWordFont() : ticketNumberFont());
    for (int n = 1; n <= kCellCount; ++n) {
        if (const std::optional<QString>& text = labels.texts[size_t(n - 1)]) {
            lblSeiriNum(n).setText(*text);
        }
    }
}

void Form1::stopClock() {
    m_timer1->stop();
    TimeDegit(0).setValue(QString());
    TimeDegit(1).setValue(QString());
}

void Form1::startClock() {
    if (!TimeDegit(0).isHidden()) {
        m_timer1->start();
    }
}

void Form1::shapeWindow() {
    // Full screen, the background takes the place of what the shape cuts away.
    if (isFullScreenShown()) {
        clearMask();
    } else {
        setMask(roundedRegion(rect().size(), kCornerEllipse * shownZoom()));
    }
    repaint();
}

void Form1::setForeColor(QLabel& label, OleColor colour) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, toQColor(colour));
    label.setPalette(palette);
}

OleColor Form1::foreColor(const QLabel& label) {
    return fromQColor(label.palette().color(QPalette::WindowText));
}

void Form1::Timer1_Timer() {
    const QTime now = m_clock.now().time();
    TimeDegit(0).setValue(now.hour());
    TimeDegit(1).setValue(now.minute());
}

void Form1::Degit_DblClick(int index) {
    M_Degit& cell = Degit(index);
    if (!cell.UserSet()) {
        return;
    }
    emit cellDialogShown(true);
    const auto closed = qScopeGuard([this] { emit cellDialogShown(false); });
    if (cell.ShowSetDlg() == 1) {
        copyCellSettings(cell);
    }
}

// One cell's dialog sets all cells alike: each takes the settings through its own setters
// (clamped to its own positions) and shows its value again with them.
void Form1::copyCellSettings(const M_Degit& source) {
    const int16_t zeroMode = source.ZeroMode();
    const int16_t shift = source.Shift();
    const int16_t fillZero = source.FillZero();
    for (int n = 1; n <= kCellCount; ++n) {
        M_Degit& cell = Degit(n);
        const DegitValue value = cell.Value();
        cell.setShift(shift);
        cell.setFillZero(fillZero);
        cell.setZeroMode(zeroMode);
        cell.setValue(value);
    }
}

qreal Form1::faceRatio() const {
    return devicePixelRatio() * shownZoom();
}

void Form1::matchPicturesToScreen() {
    const qreal ratio = faceRatio();
    if (ratio == m_builtInRatio) {
        return;
    }
    // The holders name their built-in faces and take the new ones when next asked; the
    // background shares the data of the face it was given (the same cache key). A picture of
    // the user's, or one changed since, is not a built-in face and stays.
    const std::array<QImage, 2> previous = m_builtInPictures;
    m_builtInPictures = {};
    m_builtInRatio = ratio;
    for (size_t i = 0; i < previous.size(); ++i) {
        if (!previous[i].isNull() && m_picture.cacheKey() == previous[i].cacheKey()) {
            m_picture = builtInFace(i);
        }
    }
    update();
}

void Form1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window system places the window: it may be on another screen than the one the
    // faces were drawn for, and it may move to another later.
    if (QWindow* window = windowHandle()) {
        connect(window, &QWindow::screenChanged, this, &Form1::matchPicturesToScreen,
                Qt::UniqueConnection);
    }
    matchPicturesToScreen();
}

// The close goes through once the answer has hidden the board: the application's own end
// closes every window and is called off by any that stays.
void Form1::closeEvent(QCloseEvent* event) {
    emit closeRequested();
    event->setAccepted(isHidden());
}

void Form1::paintEvent(QPaintEvent*) {
    // Qt 6.4 tells a widget nothing when the ratio of its own screen changes: the paint,
    // which always has the current ratio, checks it too (a comparison when nothing changed).
    matchPicturesToScreen();
    QPainter painter(this);
    const int zoom = shownZoom();
    if (isFullScreenShown()) {
        painter.fillRect(rect(), toQColor(m_showing.background));
        const QRect face = faceRect();
        painter.setClipRegion(
            roundedRegion(face.size(), kCornerEllipse * zoom).translated(face.topLeft()));
        painter.translate(face.topLeft());
    }
    // Zoomed, the face is drawn through the scale: a built-in face drawn for the zoomed ratio
    // lands pixel for pixel, a user's picture grows without smoothing.
    if (zoom != 1) {
        painter.scale(zoom, zoom);
    }
    painter.fillRect(QRect(QPoint(0, 0), kWindowSize), toQColor(kUncoveredColour));
    painter.drawImage(QPoint(0, 0), m_picture);
    if (showsBuiltInPicture()) {
        for (int n = 1; n <= kCellCount; ++n) {
            if (!lblSeiriNum(n).isHidden()) {
                coverPrintedNumber(painter, n);
            }
        }
    }
}

bool Form1::showsBuiltInPicture() const {
    return std::any_of(m_builtInPictures.begin(), m_builtInPictures.end(),
                       [this](const QImage& face) {
                           return !face.isNull() && face.cacheKey() == m_picture.cacheKey();
                       });
}

void Form1::mousePressEvent(QMouseEvent* event) {
    // Only the face itself moves the window: a press on a shown element belongs to it.
    const QPoint point = event->position().toPoint();
    if (event->button() != Qt::LeftButton || childAt(point) || isFullScreenShown()) {
        event->ignore();
        return;
    }
    event->accept();
    if (!startSystemMove()) {
        m_dragOffset = event->globalPosition().toPoint() - pos();
    }
}

void Form1::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragOffset && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - *m_dragOffset);
    }
}

void Form1::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_dragOffset.reset();
    }
}

bool Form1::startSystemMove() {
    QWindow* window = windowHandle();
    return window && window->startSystemMove();
}

} // namespace fareboard
