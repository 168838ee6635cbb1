// ScreenReach: whether a window's place is within reach of the screens, and the nearest that is.
#include "core/rules/ScreenReach.h"

#include <algorithm>
#include <limits>

namespace fareboard {

namespace {

bool withinReach(const QRect& grip, const QRect& screen) {
    const QRect shown = grip.intersected(screen);
    return !shown.isEmpty() && shown.width() >= std::min(kReachableGrip.width(), grip.width()) &&
           shown.height() >= std::min(kReachableGrip.height(), grip.height());
}

// Squared distance between two rectangles; 0 where they meet.
qint64 distance(const QRect& a, const QRect& b) {
    const qint64 dx =
        std::max({qint64(0), qint64(b.left()) - a.right(), qint64(a.left()) - b.right()});
    const qint64 dy =
        std::max({qint64(0), qint64(b.top()) - a.bottom(), qint64(a.top()) - b.bottom()});
    return dx * dx + dy * dy;
}

// The corner nearest to `wanted` at which `extent` lies within [low, low + room), or at low
// where it is longer.
int pulled(int wanted, int extent, int low, int room) {
    if (extent >= room) {
        return low;
    }
    return std::clamp(wanted, low, low + room - extent);
}

} // namespace

QPoint reachableFrameCorner(const CaughtFrame& window, const QList<QRect>& screens) {
    const QRect& frame = window.frame;
    const QRect& grip = window.grip;
    const QRect* nearest = nullptr;
    qint64 nearestDistance = std::numeric_limits<qint64>::max();
    for (const QRect& screen : screens) {
        if (withinReach(grip, screen)) {
            return frame.topLeft();
        }
        const qint64 d = distance(grip, screen);
        if (d < nearestDistance) {
            nearest = &screen;
            nearestDistance = d;
        }
    }
    if (!nearest) {
        return frame.topLeft();
    }
    return {pulled(frame.left(), frame.width(), nearest->left(), nearest->width()),
            pulled(frame.top(), frame.height(), nearest->top(), nearest->height())};
}

} // namespace fareboard
