// ZoomedLabel: a text label of the board that can be drawn at a whole multiple of its size.
#pragma once

#include <QLabel>

namespace fareboard {

// A plain text label of the board drawn at the board's zoom: its text is laid out at its own
// size and drawn through the scale at the size it shows, so it is as sharp as at one.
class ZoomedLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    int zoom() const { return m_zoom; }
    void setZoom(int zoom);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_zoom = 1;
};

} // namespace fareboard
