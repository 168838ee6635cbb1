// The stop-name display's surfaces: the frame Picture2, its window and the strip moving in it.
#pragma once

#include "core/platform/OleColor.h"

#include <QWidget>

namespace fareboard {

class ChimeiStrip;

// The frame Picture2 of the stop-name display: its background colour and a single border,
// sunken (two pixels) or flat (one). Its inside is the visible window, a child that clips the
// strip moving through it.
class ChimeiFrame : public QWidget {
    Q_OBJECT
public:
    explicit ChimeiFrame(QWidget* parent);

    // Places the frame, its inside following, in the display's own pixels: at a zoom every
    // one of them is a square of zoom x zoom pixels.
    void setFrameGeometry(const QRect& geometry);
    QRect layoutGeometry() const { return m_geometry; }
    void setZoom(int zoom);
    void setBackColor(OleColor colour);
    void setSunken(bool sunken);
    bool isSunken() const { return m_sunken; }
    int borderWidth() const;
    // The visible window, parent of the strip.
    QWidget& inside() { return *m_inside; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void placeInside();

    QWidget* m_inside = nullptr;
    OleColor m_backColor = 0;
    bool m_sunken = true;
    QRect m_geometry;
    int m_zoom = 1;
};

// The strip Picture1: paints the dots of a ChimeiStrip, zoom x zoom logical pixels per strip
// pixel, so that at any zoom and device pixel ratio every dot is a crisp square.
class ChimeiStripView : public QWidget {
    Q_OBJECT
public:
    ChimeiStripView(const ChimeiStrip& strip, QWidget* parent);

    void setZoom(int zoom) { m_zoom = zoom; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ChimeiStrip& m_strip;
    int m_zoom = 1;
};

} // namespace fareboard
