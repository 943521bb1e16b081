/*
 * Maps window points and touch fractions to drawable pixels with a per-axis scale, flipping y
 * against the drawable height for the bottom-left form.
 */
#include "platform/input/PointerMapping.h"

namespace qv {

Vector2 PointerMapping::Scale() const {
    const bool sane = windowSize.x > 0.0f && windowSize.y > 0.0f && drawableSize.x > 0.0f && drawableSize.y > 0.0f;
    if (!sane) return Vector2::One();
    return {drawableSize.x / windowSize.x, drawableSize.y / windowSize.y};
}

Vector2 PointerMapping::ToTopLeftPixels(Vector2 windowPoint) const {
    const Vector2 scale = Scale();
    return {windowPoint.x * scale.x, windowPoint.y * scale.y};
}

Vector2 PointerMapping::ToBottomLeftPixels(Vector2 windowPoint) const {
    const Vector2 topLeft = ToTopLeftPixels(windowPoint);
    // Without a positive drawable height Scale() is 1, so the fallback is the plain window height,
    // in the same units as topLeft.
    const float height = drawableSize.y > 0.0f ? drawableSize.y : windowSize.y * Scale().y;
    return {topLeft.x, height - topLeft.y};
}

Vector2 PointerMapping::TouchToTopLeftPixels(Vector2 fraction) const {
    return {fraction.x * drawableSize.x, fraction.y * drawableSize.y};
}

}  // namespace qv
