// ChimeiCtl_E: the stop-name display element, a vertical strip of dot characters.
#pragma once

#include "core/platform/OleColor.h"
#include "core/stopname/ChimeiGlyphRaster.h"
#include "core/stopname/ChimeiScroll.h"
#include "core/stopname/ChimeiScrollTime.h"
#include "core/stopname/ChimeiStrip.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

class QTimer;

namespace fareboard {

class PropertyBag;
class ChimeiCells;
struct ChimeiLayout;
class ChimeiFrame;
class ChimeiStripView;

// What the display looks like until told otherwise; its stored properties default to the same.
inline constexpr OleColor kDefaultChimeiBackColor = 0x808080;
inline constexpr OleColor kDefaultChimeiForeColor = 0x00BEFF;

// The stop-name display: a vertical strip of 16-dot-wide characters written downward. Names of
// up to six characters stand still in fixed layouts; longer ones scroll upward through the
// window, pass after pass, driven by timers (nothing here blocks or runs a nested event loop).
//
// Surfaces: the element (38 x 197), the frame Picture2 (sunken or flat border) holding the
// strip Picture1 (37 wide, its top moving while a name scrolls), and the off-screen 16 x 16
// glyph raster Picture3.
class ChimeiCtl_E : public QWidget {
    Q_OBJECT
public:
    explicit ChimeiCtl_E(QWidget* parent = nullptr);
    ~ChimeiCtl_E() override;

    // Persisted values by name, each with its default. Reading keeps the values as they are
    // (no clamping), gives the strip and the frame their colour and look, and leaves the frame
    // at its layout size.
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    // Background of the strip and the frame; setting it erases the dots shown.
    OleColor BackColor() const { return m_backColor; }
    void setBackColor(OleColor colour);
    // Colour of dots drawn from now on; dots already shown keep theirs.
    OleColor ForeColor() const { return m_foreColor; }
    void setForeColor(OleColor colour);
    // Scroll step in 1/200 pixel per move, read at every move.
    int16_t Speed() const { return m_pace.speed; }
    void setSpeed(int16_t speed);
    // Pause before every scroll pass, in milliseconds, read at every pause.
    int32_t ScrollStartWait() const { return m_pace.startWait; }
    void setScrollStartWait(int32_t milliseconds);
    // Layout of two-character names: 2 close pair, anything else wide pair.
    int16_t Mode() const { return m_mode; }
    void setMode(int16_t mode);
    // Frame look: 1 sunken, anything else flat.
    int16_t Appearance() const { return m_appearance; }
    void setAppearance(int16_t appearance);
    // Gothic or mincho face per character, 0 ... 4 (other values: gothic).
    int16_t FontMode() const { return m_fontMode; }
    void setFontMode(int16_t fontMode);
    bool FontBold() const { return m_fontBold; }
    void setFontBold(bool bold);

    // Shows a stop name and returns at once; a name of seven cells or more starts scrolling
    // after a pause of ScrollStartWait. The empty name clears the display (a running scroll
    // goes on moving the blank strip). The caller's text is never changed: each character is
    // drawn from a piece of its own, so the long-vowel substitution stays on the display.
    void SetChimei(QString& strText);
    void SetChimei(const QString& strText);
    // Draws one two-byte piece with its top-left dot at strip pixel (x, y): dots are only
    // added. The long-vowel substitution is written back into strText.
    void DrawDot16(int32_t x, int32_t y, QString& strText);
    // Repaints the strip on screen.
    void Refresh();

    QWidget& Picture2();
    QWidget& Picture1();
    const QImage& Picture3() const { return m_raster.image(); }

    // The dots on the strip, in strip pixels.
    const ChimeiStrip& strip() const { return m_strip; }
    // The stop name shown ("" when cleared); also the text of the element's accessible face,
    // named "停名".
    const QString& shownName() const { return m_shownName; }
    // True from the start of a scroll until a non-empty name ends it.
    bool isScrolling() const { return m_scroll.isRunning(); }
    // The scroll's source of time (set it before a scroll starts); the element's own steady
    // clock when none is given. Tests give a virtual one and call advanceScroll() as the
    // timers would.
    void setScrollTime(ChimeiScrollTime* time);
    // While a blocking wait holds the program (a sound played to its end), the scroll stands
    // where it is, and carries on from there afterwards instead of jumping ahead by the time
    // it lost. Holds nest; the last resume lets it go.
    void holdScroll();
    void resumeScroll();
    // What the scroll's timers do: runs every move and pause due by now, moves the strip
    // and sets the timers for what comes next.
    void advanceScroll();

    // The whole multiple of its size the display is drawn at (the board's zoom): its frame,
    // strip and dots grow with it, every dot a square of whole pixels. Positions and sizes
    // of the strip and the frame stay in the display's own pixels for everything else.
    int zoom() const { return m_zoom; }
    void setZoom(int zoom);

    QSize sizeHint() const override;

signals:
    // A property was set through its setter (for persistence of the container's layout).
    void PropertyChanged(const QString& name);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The stored properties in the element's reading order, each with its key and default: the
    // one table that reading and writing walk.
    template <class Walk, class Element> static void walkProperties(Walk& walk, Element& element);
    qint64 now() const;
    void changed(const QString& name);
    void clearStrip();
    void setStripGeometry(int top, int height);
    void setStripTop(int top);
    // The strip's top in the display's own pixels.
    int stripTop() const;
    void showName(const QString& text);
    void placeCells(const ChimeiCells& cells, const ChimeiLayout& layout);
    ChimeiDotRows rasterPiece(QString& piece, int16_t fontMode);
    void startScroll(int top);
    void endScroll();
    void armTimers();
    void setShownName(const QString& text);

    // The stored properties; a new element takes their defaults from walkProperties.
    OleColor m_backColor = 0;
    OleColor m_foreColor = 0;
    ChimeiPace m_pace;
    int16_t m_mode = 0;
    int16_t m_appearance = 0;
    int16_t m_fontMode = 0;
    bool m_fontBold = false;

    ChimeiFrame* m_frame = nullptr;
    ChimeiStripView* m_stripView = nullptr;
    ChimeiStrip m_strip;
    ChimeiGlyphRaster m_raster;
    ChimeiScroll m_scroll;
    int m_holds = 0;
    SteadyChimeiScrollTime m_steadyTime;
    ChimeiScrollTime* m_time = &m_steadyTime;
    QTimer* m_frameTimer = nullptr;
    QTimer* m_pauseTimer = nullptr;
    QString m_shownName;
    int m_zoom = 1;
};

} // namespace fareboard
