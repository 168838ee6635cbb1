// M_Degit: the digit element's properties, its painting and its accessible face.
#include "board/M_Degit.h"

#include "board/ShownTextAccessible.h"
#include "core/board/PropertyBag.h"
#include "core/digits/DigitFace.h"
#include "core/platform/Choosers.h"
#include "core/platform/Int16.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <limits>
#include <mutex>

namespace fareboard {

namespace {

// Persistence keys, in the element's reading order.
const QString kBaseForeColor = QStringLiteral("BaseForeColor");
const QString kDegitForeColor = QStringLiteral("DegitForeColor");
const QString kFillZero = QStringLiteral("FillZero");
const QString kZeroMode = QStringLiteral("ZeroMode");
const QString kShift = QStringLiteral("Shift");
const QString kKeta = QStringLiteral("Keta");
const QString kDegitSize = QStringLiteral("DegitSize");
const QString kDegitStyle = QStringLiteral("DegitStyle");
const QString kValue = QStringLiteral("Value");
const QString kUserSet = QStringLiteral("UserSet");
const QString kBackColor = QStringLiteral("BackColor");

constexpr DigitSettings kDefaultSettings{};
constexpr int16_t kMaxKeta = 15;

// The element's accessible face: a static text of what it lights, named by its object name
// unless its container names it.
class DigitAccessible : public ShownTextAccessible {
public:
    explicit DigitAccessible(M_Degit* element) : ShownTextAccessible(element) {}

    QString text(QAccessible::Text t) const override {
        QString text = ShownTextAccessible::text(t);
        if (t == QAccessible::Name && text.isEmpty()) {
            return widget()->objectName();
        }
        return text;
    }
    using ShownTextAccessible::text;

protected:
    QString shownText() const override { return static_cast<const M_Degit*>(widget())->litText(); }
};

QAccessibleInterface* digitAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("fareboard::M_Degit") && object && object->isWidgetType()) {
        return new DigitAccessible(static_cast<M_Degit*>(object));
    }
    return nullptr;
}

void installAccessibleFactory() {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(digitAccessibleFactory); });
}

} // namespace

template <class Walk, class Element> void M_Degit::walkProperties(Walk& walk, Element& element) {
    walk(kBaseForeColor, element.m_baseForeColor, kDefaultDigitLook.unlitColour);
    walk(kDegitForeColor, element.m_degitForeColor, kDefaultDigitLook.litColour);
    walk(kFillZero, element.m_settings.fillZero, kDefaultSettings.fillZero);
    walk(kZeroMode, element.m_settings.zeroMode, kDefaultSettings.zeroMode);
    walk(kShift, element.m_settings.shift, kDefaultSettings.shift);
    walk(kKeta, element.m_settings.keta, kDefaultSettings.keta);
    walk(kDegitSize, element.m_degitSize, kDefaultDigitLook.size);
    walk(kDegitStyle, element.m_degitStyle, kDefaultDigitLook.style);
    walk(kValue, element.m_value, 0);
    walk(kUserSet, element.m_userSet, true);
    walk(kBackColor, element.m_backColor, kDefaultDigitLook.backColour);
}

M_Degit::M_Degit(Choosers& choosers, QWidget* parent) : QWidget(parent), m_choosers(choosers) {
    PropertyDefaults defaults;
    walkProperties(defaults, *this);
    installAccessibleFactory();
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Text style: this platform has no older consumer family, so bold without extra spacing
    // (the face sets both).
    m_font = digitFont(digitFaceId(m_degitStyle), digitSizeClass(m_degitSize));
    resizeToClass();
}

void M_Degit::ReadProperties(const PropertyBag& bag) {
    PropertyReader reader(bag);
    walkProperties(reader, *this);
}

void M_Degit::WriteProperties(PropertyBag& bag) const {
    PropertyWriter writer(bag);
    walkProperties(writer, *this);
}

void M_Degit::setBaseForeColor(OleColor colour) {
    m_baseForeColor = colour;
    changed(kBaseForeColor);
    recolour();
}

void M_Degit::setDegitForeColor(OleColor colour) {
    m_degitForeColor = colour;
    changed(kDegitForeColor);
    recolour();
}

void M_Degit::setFillZero(int16_t fillZero) {
    m_settings.fillZero = fillZero > m_settings.keta ? m_settings.keta : fillZero;
    changed(kFillZero);
}

void M_Degit::setZeroMode(int16_t zeroMode) {
    m_settings.zeroMode = zeroMode >= 4 ? int16_t(0) : zeroMode;
    changed(kZeroMode);
}

void M_Degit::setShift(int16_t shift) {
    int value = shift;
    if (value > m_settings.keta - 1) {
        value = m_settings.keta - 1;
    }
    m_settings.shift = int16_t(value < 0 ? 0 : value);
    changed(kShift);
}

void M_Degit::setKeta(int16_t keta) {
    m_settings.keta = keta <= 0 || keta > kMaxKeta ? kDefaultSettings.keta : keta;
    changed(kKeta);
    resizeToClass();
    RedrawDigits();
}

void M_Degit::setDegitSize(int16_t degitSize) {
    m_degitSize = degitSize >= 1 && degitSize <= 3 ? degitSize : int16_t(0);
    changed(kDegitSize);
    resizeToClass();
    RedrawDigits();
}

void M_Degit::setDegitStyle(int16_t degitStyle) {
    m_degitStyle = degitStyle;
    changed(kDegitStyle);
    RedrawDigits();
}

void M_Degit::setValue(const DegitValue& value) {
    m_value = value;
    changed(kValue);
    RedrawDigits();
}

void M_Degit::setUserSet(bool userSet) {
    m_userSet = userSet;
    changed(kUserSet);
}

void M_Degit::setBackColor(OleColor colour) {
    m_backColor = colour;
    changed(kBackColor);
    recolour();
}

// New colours on the digits as they are shown: formatting the value again would undo a blank
// that ResetDegit drew under its own settings (the erased board lighting "0" after the options).
void M_Degit::recolour() {
    if (!m_drawn) {
        RedrawDigits();
        return;
    }
    update();
}

void M_Degit::ResetDegit(bool nMode) {
    const int16_t shift = Shift();
    const int16_t zeroMode = ZeroMode();
    const int16_t fillZero = FillZero();
    setShift(0);
    setZeroMode(0);
    setFillZero(0);
    setValue(nMode ? QString(qMax<int>(0, Keta()), kAllOnGlyph) : QString());
    setShift(shift);
    setZeroMode(zeroMode);
    setFillZero(fillZero);
}

int32_t M_Degit::ShowSetDlg() {
    int16_t zeroMode = m_settings.zeroMode;
    int16_t shift = m_settings.shift;
    int16_t fillZero = m_settings.fillZero;
    const int32_t result =
        m_choosers.Call_dlg100(hwnd(), look(), m_settings.keta, zeroMode, shift, fillZero);
    m_settings.zeroMode = zeroMode;
    m_settings.shift = shift;
    m_settings.fillZero = fillZero;
    RedrawDigits();
    return result;
}

DigitLook M_Degit::look() const {
    return {m_backColor, m_baseForeColor, m_degitForeColor, m_degitStyle, m_degitSize};
}

void M_Degit::setLook(const DigitLook& look) {
    setBackColor(look.backColour);
    setBaseForeColor(look.unlitColour);
    setDegitForeColor(look.litColour);
    setDegitStyle(look.style);
    setDegitSize(look.size);
}

QString M_Degit::litText() const {
    return m_layers.lit.trimmed();
}

void M_Degit::setZoom(int zoom) {
    m_zoom = qMax(1, zoom);
    resizeToClass();
    update();
}

QSize M_Degit::sizeHint() const {
    return classSize();
}

// Not through sizeHint: the constructor sizes the element, when no override may be called.
QSize M_Degit::classSize() const {
    const DigitSizeClass& sizeClass = digitSizeClass(m_degitSize);
    return QSize(qMax<int>(0, m_settings.keta) * sizeClass.positionWidth, sizeClass.height) *
           m_zoom;
}

void M_Degit::resizeToClass() {
    resize(classSize());
    updateGeometry();
}

void M_Degit::changed(const QString& name) {
    emit PropertyChanged(name);
}

void M_Degit::RedrawDigits() {
    const QString before = litText();
    m_font = digitFont(digitFaceId(m_degitStyle), digitSizeClass(m_degitSize));
    m_layers = digitLayers(m_value, m_settings);
    m_drawn = true;
    update();
    announceShownText(this, before, litText());
}

void M_Degit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(m_backColor));
    if (!m_drawn) {
        return;
    }
    const DigitSizeClass& sizeClass = digitSizeClass(m_degitSize);
    // Zoomed, the glyphs are drawn through the scale at the size they show, not enlarged.
    const int width = this->width() / m_zoom;
    if (m_zoom != 1) {
        painter.scale(m_zoom, m_zoom);
    }
    painter.setFont(m_font);
    const QFontMetricsF metrics(m_font);
    // Both layers share one grid that ends on the right edge, so every lit glyph lands
    // exactly on its unlit "8".
    const int positions = int(m_layers.unlit.size());
    const int left = width - positions * sizeClass.positionWidth;
    // The glyph box sits on whole pixels: the division is meant to drop a half.
    const int glyphTop = (sizeClass.height - sizeClass.pixelSize) / 2;
    const qreal baseline = glyphTop + metrics.ascent();
    auto drawAt = [&](int position, QChar glyph) {
        const int x = left + position * sizeClass.positionWidth;
        if (x + sizeClass.positionWidth <= 0 || x >= width) {
            return;
        }
        if (glyph == u' ' || !metrics.inFont(glyph)) {
            glyph = kBlankGlyph;
        }
        painter.drawText(QPointF(x, baseline), QString(glyph));
    };
    painter.setPen(toQColor(m_baseForeColor));
    for (int position = 0; position < positions; ++position) {
        drawAt(position, m_layers.unlit.at(position));
    }
    painter.setPen(toQColor(m_degitForeColor));
    for (int i = 0; i < m_layers.lit.size(); ++i) {
        drawAt(m_layers.firstLitPosition + i, m_layers.lit.at(i));
    }
}

// The element takes its own presses: a press on a cell must not reach the board, which would
// start moving its window.
void M_Degit::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void M_Degit::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    emit DblClick();
}

} // namespace fareboard
