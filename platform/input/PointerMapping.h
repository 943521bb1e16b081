#pragma once
#include "platform/math/Vector2.h"

namespace qv {

/// Turns pointer positions as a window system reports them (in window points, y
/// down from the top-left; touches as 0..1 fractions of the window) into drawable
/// pixels, which differ from points on high-density screens. The engine reads
/// pixels with y up from the bottom-left (Input), the UI pixels with y down (UiEventSystem).
struct PointerMapping {
    /// The window in points.
    Vector2 windowSize{1280.0f, 720.0f};
    /// The drawable in pixels.
    Vector2 drawableSize{1280.0f, 720.0f};

    /// Pixels, y down from the top-left.
    Vector2 ToTopLeftPixels(Vector2 windowPoint) const;
    /// Pixels, y up from the bottom-left.
    Vector2 ToBottomLeftPixels(Vector2 windowPoint) const;
    /// A touch given as fractions of the window, in pixels y down.
    Vector2 TouchToTopLeftPixels(Vector2 fraction) const;
    /// Pixels per point along x and y (1 when a size makes no sense).
    Vector2 Scale() const;
};

}  // namespace qv
