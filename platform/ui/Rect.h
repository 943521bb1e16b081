#pragma once
#include "platform/math/Vector2.h"

namespace qv {

/// An axis-aligned rectangle. UI screen rects are in pixels with y growing DOWN
/// from the top-left corner of the window: (x, y) is the top-left corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    /// Left and top edges are inside, right and bottom edges are not, so two
    /// rects that share an edge never both contain a point. Empty rects contain nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

    /// The overlap of two rects; zero size when they do not overlap.
    static constexpr Rect Intersect(const Rect& a, const Rect& b) {
        const float left = a.x > b.x ? a.x : b.x;
        const float top = a.y > b.y ? a.y : b.y;
        const float right = a.xMax() < b.xMax() ? a.xMax() : b.xMax();
        const float bottom = a.yMax() < b.yMax() ? a.yMax() : b.yMax();
        return {left, top, right > left ? right - left : 0.0f, bottom > top ? bottom - top : 0.0f};
    }

    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
};

}  // namespace qv
