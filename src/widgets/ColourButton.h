// ColourButton: a button whose face is the colour it holds.
#pragma once

#include "core/platform/OleColor.h"

#include <QPushButton>

namespace fareboard {

// A button without caption whose face is filled with the colour it holds: the options keep a
// chosen colour as the background colour of its button.
class ColourButton : public QPushButton {
    Q_OBJECT
public:
    explicit ColourButton(OleColor colour, QWidget* parent = nullptr);

    OleColor colour() const { return m_colour; }
    void setColour(OleColor colour);

    QSize sizeHint() const override { return {44, 20}; }
    QSize minimumSizeHint() const override { return {24, 16}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OleColor m_colour;
};

} // namespace fareboard
