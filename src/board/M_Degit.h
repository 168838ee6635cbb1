// M_Degit: the seven-segment digit element of a fare cell.
#pragma once

#include "core/digits/DegitValue.h"
#include "core/digits/DigitLook.h"
#include "core/digits/DigitText.h"
#include "core/platform/Choosers.h"
#include "core/platform/OleColor.h"

#include <QFont>
#include <QWidget>

#include <cstdint>

namespace fareboard {

class Choosers;
class PropertyBag;

// A row of LED seven-segment digit positions: every segment shows dim (BaseForeColor) and the
// segments of the formatted value are lit over them (DegitForeColor). Property setters clamp
// as the real unit does; values taken from the settings dialog or from persistence are kept
// as they are and drawn leniently.
class M_Degit : public QWidget {
    Q_OBJECT
public:
    explicit M_Degit(Choosers& choosers, QWidget* parent = nullptr);

    // Persisted values by name, each with its default. Reading stores the values as they are:
    // no clamping, no resize, no redraw.
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    OleColor BaseForeColor() const { return m_baseForeColor; }
    void setBaseForeColor(OleColor colour);
    OleColor DegitForeColor() const { return m_degitForeColor; }
    void setDegitForeColor(OleColor colour);
    int16_t FillZero() const { return m_settings.fillZero; }
    void setFillZero(int16_t fillZero);
    int16_t ZeroMode() const { return m_settings.zeroMode; }
    void setZeroMode(int16_t zeroMode);
    int16_t Shift() const { return m_settings.shift; }
    void setShift(int16_t shift);
    int16_t Keta() const { return m_settings.keta; }
    void setKeta(int16_t keta);
    int16_t DegitSize() const { return m_degitSize; }
    void setDegitSize(int16_t degitSize);
    int16_t DegitStyle() const { return m_degitStyle; }
    void setDegitStyle(int16_t degitStyle);
    // Colours, face and size together.
    DigitLook look() const;
    void setLook(const DigitLook& look);
    const DegitValue& Value() const { return m_value; }
    void setValue(const DegitValue& value);
    bool UserSet() const { return m_userSet; }
    void setUserSet(bool userSet);
    OleColor BackColor() const { return m_backColor; }
    void setBackColor(OleColor colour);

    // The element's own window: owner of its settings dialog.
    QWidget* hwnd() { return this; }

    // Lamp test (true: every segment lit) or blank (false); ZeroMode, Shift and FillZero are
    // kept. Value holds the text shown afterwards.
    void ResetDegit(bool nMode);
    // Opens the digit-settings dialog; ZeroMode, Shift and FillZero come back exactly as the
    // dialog left them whatever the answer, then the element redraws. Returns the answer
    // (1 = confirmed).
    int32_t ShowSetDlg();

    // The characters the element lights, without the blank positions around them ("" when
    // nothing is lit). Also the text and value of the element's accessible face.
    QString litText() const;
    // The two layers of the last redraw (empty before the first redraw).
    const DigitLayers& layers() const { return m_layers; }

    // The whole multiple of its size the element is drawn at (the board's zoom): every size
    // and glyph grows with it, drawn at that size.
    int zoom() const { return m_zoom; }
    void setZoom(int zoom);

    QSize sizeHint() const override;

signals:
    void DblClick();
    // A property was set through its setter (for persistence of the container's layout).
    void PropertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The stored properties in the element's reading order, each with its key and default: the
    // one table that reading and writing walk.
    template <class Walk, class Element> static void walkProperties(Walk& walk, Element& element);
    void RedrawDigits();
    void recolour();
    QSize classSize() const;
    void resizeToClass();
    void changed(const QString& name);

    Choosers& m_choosers;
    // The stored properties; a new element takes their defaults from walkProperties.
    OleColor m_baseForeColor = 0;
    OleColor m_degitForeColor = 0;
    DigitSettings m_settings;
    int16_t m_degitSize = 0;
    int16_t m_degitStyle = 0;
    DegitValue m_value;
    bool m_userSet = false;
    OleColor m_backColor = 0;

    int m_zoom = 1;
    QFont m_font;
    DigitLayers m_layers;
    bool m_drawn = false;
};

} // namespace fareboard
