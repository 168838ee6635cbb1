// ReversedScrollBar: a scroll bar whose values fall from left to right.
#pragma once

#include <QScrollBar>

#include <algorithm>

namespace fareboard {

// A horizontal scroll bar whose values fall from its left end to its right end. The bar
// underneath runs over the negated values, so its thumb, arrows, page areas, keys and wheel
// all move the way a plain bar's do; shownValue() is the value the panel means.
class ReversedScrollBar : public QScrollBar {
public:
    ReversedScrollBar(int leftEnd, int rightEnd, QWidget* parent = nullptr)
        : QScrollBar(Qt::Horizontal, parent) {
        setRange(-leftEnd, -rightEnd);
        // A panel control of its own, which Tab reaches (a bare bar takes no focus).
        setFocusPolicy(Qt::StrongFocus);
    }
    int shownValue() const { return -value(); }
    // Whether a value lies between the bar's ends.
    bool holds(int value) const { return value >= -maximum() && value <= -minimum(); }
    // Values beyond the ends are taken as the nearest end.
    void setShownValue(int value) { setValue(-std::clamp(value, -maximum(), -minimum())); }
};

} // namespace fareboard
